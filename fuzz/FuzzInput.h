#pragma once
// What every fuzz target shares: quiet logging (a log line per input would drown the fuzzer's own
// output and slow it down) and the input seen as text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reports a broken promise of a reader (a record it accepts but cannot write back, ...) as a crash.
inline void Require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logging::SetSink([](logging::Level, std::string_view) {});
    return 0;
}
