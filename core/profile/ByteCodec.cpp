/*
 * Writes and reads profile fields as bytes at a running index that the caller keeps. The setters
 * get their room from Reserve, and floats, vectors and texts are built on the integer pair, so
 * their byte order is decided in SetInteger and GetInteger alone. A reader has to ask for fields
 * in the order they were written, because the bytes carry no names or types.
 */
#include "core/profile/ByteCodec.h"

#include <bit>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

// Grows the array but never shrinks it, so writing at an earlier index overwrites in place. The
// pointer holds only until the next growth.
std::uint8_t* ByteCodec::Reserve(Bytes& bytes, std::size_t index, std::size_t size) {
    if (bytes.size() < index + size) bytes.resize(index + size);
    return bytes.data() + index;
}

void ByteCodec::SetBoolean(bool value, Bytes& bytes, std::size_t& index) {
    *Reserve(bytes, index, 1) = value ? 1 : 0;
    index += 1;
}

std::optional<bool> ByteCodec::GetBoolean(View bytes, std::size_t& index) {
    if (bytes.size() < index + 1) return std::nullopt;
    return bytes[index++] != 0;
}

void ByteCodec::SetInteger(std::int32_t value, Bytes& bytes, std::size_t& index) {
    // The shifts work on the unsigned bits: 258 is stored as 2, 1, 0, 0.
    const auto bits = static_cast<std::uint32_t>(value);
    std::uint8_t* out = Reserve(bytes, index, 4);
    out[0] = static_cast<std::uint8_t>(bits);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits >> 16);
    out[3] = static_cast<std::uint8_t>(bits >> 24);
    index += 4;
}

void ByteCodec::SetFloat(float value, Bytes& bytes, std::size_t& index) {
    SetInteger(std::bit_cast<std::int32_t>(value), bytes, index);
}

std::optional<float> ByteCodec::GetFloat(View bytes, std::size_t& index) {
    const std::optional<std::int32_t> bits = GetInteger(bytes, index);
    if (!bits) return std::nullopt;
    return std::bit_cast<float>(*bits);
}

void ByteCodec::SetVector2(float x, float y, Bytes& bytes, std::size_t& index) {
    SetFloat(x, bytes, index);
    SetFloat(y, bytes, index);
}

std::optional<std::pair<float, float>> ByteCodec::GetVector2(View bytes, std::size_t& index) {
    // Both floats are checked for at once; otherwise a missing y would leave index already moved
    // past x.
    if (bytes.size() < index + 8) return std::nullopt;
    const float x = *GetFloat(bytes, index);
    const float y = *GetFloat(bytes, index);
    return std::pair{x, y};
}

void ByteCodec::SetString(std::string_view value, Bytes& bytes, std::size_t& index) {
    SetInteger(static_cast<std::int32_t>(value.size()), bytes, index);
    if (value.empty()) return;
    std::memcpy(Reserve(bytes, index, value.size()), value.data(), value.size());
    index += value.size();
}

std::optional<std::string> ByteCodec::GetString(View bytes, std::size_t& index) {
    std::size_t position = index;
    const std::optional<std::int32_t> count = GetCount(bytes, position, 1);
    if (!count) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), static_cast<std::size_t>(*count));
    // A damaged byte costs one character, never the writers that take the text later.
    if (text::RepairUtf8InPlace(text)) {
        logging::Warning("ByteCodec: the text of {0} bytes at byte {1} is not UTF-8; its bad bytes read as U+FFFD",
                         *count, position);
    }
    // Uses the stored count, because repair can change the text's length.
    index = position + static_cast<std::size_t>(*count);
    return text;
}

std::optional<std::int32_t> ByteCodec::GetCount(View bytes, std::size_t& index, std::size_t bytesPerItem) {
    std::size_t position = index;
    const std::optional<std::int32_t> count = GetInteger(bytes, position);
    if (!count || *count < 0) return std::nullopt;
    const std::size_t left = bytes.size() - position;
    // Dividing avoids an overflowing product: 20 bytes left at 8 per item allow 2 items.
    if (static_cast<std::size_t>(*count) > left / bytesPerItem) return std::nullopt;
    index = position;
    return count;
}
