/*
 * Builds byte vectors from little-endian integers and length-prefixed strings and joins them in
 * order, so a test can spell out a whole packet.
 */
#pragma once
// Expected wire bytes spelled out by hand for the ranking tests, independent of the game's writer.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ranking::testing {

using Expected = std::vector<std::uint8_t>;

inline Expected Le(std::uint64_t value, int width) {
    Expected bytes;
    // Lowest byte first: Le(0x1234, 2) gives 0x34, 0x12. The width must not exceed 8, the size of
    // the value.
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}
// Negative values keep their two's complement form: -1 becomes four 0xff bytes.
inline Expected I32(std::int32_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
inline Expected I64(std::int64_t value) { return Le(static_cast<std::uint64_t>(value), 8); }
inline Expected Str(std::string_view text) {
    // The length counts bytes and no terminator follows: "me" gives 2, 0, 0, 0, 'm', 'e'.
    Expected bytes = I32(static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}
inline Expected Cat(std::initializer_list<Expected> parts) {
    Expected all;
    for (const Expected& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace ranking::testing
