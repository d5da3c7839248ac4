/*
 * Decodes integers and length-prefixed texts from a byte span, moving position forward as it goes.
 * The error text doubles as the failure flag: once Fail has set it, ReadInt32 and ReadString
 * return none before touching the bytes. Callers must therefore read the fields in the order in
 * which they were written.
 */
#include "core/tables/BinaryTableReader.h"

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

namespace {

// A 32-bit count needs at most five 7-bit groups.
constexpr int maximumLengthBytes = 5;

}  // namespace

// The message must not be empty, since Failed() only tests whether error holds text.
void BinaryTableReader::Fail(std::string message) {
    if (error.empty()) error = std::move(message);
}

std::optional<std::int32_t> BinaryTableReader::ReadInt32() {
    if (Failed()) return std::nullopt;
    if (Remaining() < 4) {
        Fail(logging::Format("Unable to read beyond the end of the stream (integer at byte {0})", position));
        return std::nullopt;
    }
    // Built by shifts, so the result does not depend on the machine's byte order: 2C 01 00 00
    // gives 300. Each byte is widened to unsigned first, which keeps the shift by 24 out of a sign
    // bit.
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[position]) |
                                (static_cast<std::uint32_t>(bytes[position + 1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[position + 2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[position + 3]) << 24);
    position += 4;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> BinaryTableReader::ReadTextLength() {
    std::uint64_t length = 0;
    for (int group = 0; group < maximumLengthBytes; ++group) {
        if (Remaining() == 0) {
            Fail(logging::Format("Unable to read beyond the end of the stream (text length at byte {0})", position));
            return std::nullopt;
        }
        const std::uint8_t byte = bytes[position++];
        // The lowest group comes first and the high bit means that another follows: AC 02 gives 44
        // + 2 * 128 = 300.
        length |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * group);
        if ((byte & 0x80) == 0) {
            // Five groups carry 35 bits, hence the 64-bit sum; a larger value leaves the loop and
            // fails like a prefix that does not end.
            if (length > UINT32_MAX) break;
            return static_cast<std::uint32_t>(length);
        }
    }
    Fail(logging::Format("Bad text length prefix ending at byte {0}", position));
    return std::nullopt;
}

std::optional<std::string> BinaryTableReader::ReadString() {
    if (Failed()) return std::nullopt;
    const auto length = ReadTextLength();
    if (!length) return std::nullopt;
    // Checked before anything is allocated, so a hostile prefix costs nothing.
    if (*length > Remaining()) {
        Fail(logging::Format("Text of {0} bytes at byte {1} runs past the end ({2} left)", *length, position,
                             Remaining()));
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), *length);
    // A damaged byte costs one character of the text, never a writer that takes it later.
    if (text::RepairUtf8InPlace(text)) {
        logging::Warning("BinaryTableReader: the text of {0} bytes at byte {1} is not UTF-8; its bad bytes read as U+FFFD",
                         *length, position);
    }
    // Advances by the stored length, not text.size(), because a repaired text can have another
    // size.
    position += *length;
    return text;
}
