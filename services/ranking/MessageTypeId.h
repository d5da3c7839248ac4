#pragma once
// A message's type id on the wire: 64-bit FNV-1a over the UTF-16 code units of its class name.
// Each whole 16-bit unit is mixed in at once (hashing the units' bytes one by one gives another id).

#include <cstdint>
#include <string_view>

namespace ranking {

constexpr std::uint64_t MessageTypeId(std::u16string_view className) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char16_t unit : className) {
        hash ^= static_cast<std::uint64_t>(unit);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace ranking
