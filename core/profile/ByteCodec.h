#pragma once
// The little-endian field codec shared by every local record. Each primitive writes or reads at a
// running index and moves it past the bytes it used. Writers grow the array as needed; readers check
// the bytes left before they read and give none (index unchanged) when the field does not fit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ByteCodec {
public:
    using Bytes = std::vector<std::uint8_t>;
    using View = std::span<const std::uint8_t>;

    // bool: 1 byte, 1 for true; any non-zero byte reads as true.
    static void SetBoolean(bool value, Bytes& bytes, std::size_t& index);
    static std::optional<bool> GetBoolean(View bytes, std::size_t& index);

    // int32: two's complement, little-endian.
    static void SetInteger(std::int32_t value, Bytes& bytes, std::size_t& index);
    static std::optional<std::int32_t> GetInteger(View bytes, std::size_t& index) {
        if (bytes.size() < index + 4 || index + 4 < index) return std::nullopt;
        const std::uint8_t* in = bytes.data() + index;
        index += 4;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                                         static_cast<std::uint32_t>(in[2]) << 16 |
                                         static_cast<std::uint32_t>(in[3]) << 24);
    }

    // float32: IEEE 754 single precision, little-endian.
    static void SetFloat(float value, Bytes& bytes, std::size_t& index);
    static std::optional<float> GetFloat(View bytes, std::size_t& index);

    // 2D vector: x then y.
    static void SetVector2(float x, float y, Bytes& bytes, std::size_t& index);
    static std::optional<std::pair<float, float>> GetVector2(View bytes, std::size_t& index);

    // text: an int32 count of UTF-8 bytes, then the bytes; an empty text is the count 0 alone. Bytes
    // that are not UTF-8 read as U+FFFD (logged), so every text read is well-formed.
    static void SetString(std::string_view value, Bytes& bytes, std::size_t& index);
    static std::optional<std::string> GetString(View bytes, std::size_t& index);

    // The count in front of a list whose items take `bytesPerItem` each: none when it is negative or
    // when that many items cannot fit in the bytes left, so a hostile count never allocates.
    static std::optional<std::int32_t> GetCount(View bytes, std::size_t& index, std::size_t bytesPerItem);

private:
    static std::uint8_t* Reserve(Bytes& bytes, std::size_t index, std::size_t size);
};
