/*
 * Reads and writes UTF-8 with one shared judge: ReadSequence examines the sequence at a byte
 * position and tells how far to move on. DecodeUtf8 and IsValidUtf8 stop at the first ill-formed
 * sequence, while RepairUtf8 replaces it and continues. EncodeUtf8 goes the other way and takes
 * its code points as they are.
 */
#include "platform/text/Utf8.h"

namespace text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// `length` is at least 1 even for ill-formed input, so a loop that adds it moves forward each
// time.
struct Sequence {
    std::size_t length = 1;  // well-formed: the whole sequence; ill-formed: the part to replace
    char32_t codePoint = 0;
    bool wellFormed = false;
};

// The sequence that starts at `at`. The allowed second byte depends on the lead byte, which rules
// out overlong forms, surrogates and values above U+10FFFF without decoding first.
Sequence ReadSequence(std::string_view text, std::size_t at) {
    // char may be signed; without the cast, bytes from 0x80 up could be negative and pass the
    // ASCII test.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, lead, true};
    std::size_t length = 0;
    char32_t codePoint = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F;
        // Below 0xA0 the value would be under U+0800 and fit in two bytes.
        if (lead == 0xE0) secondLow = 0xA0;
        // From 0xA0 on, the values would be the surrogates, starting at U+D800.
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07;
        // Below 0x90 the value would be under U+10000 and fit in three bytes.
        if (lead == 0xF0) secondLow = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point.
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return {};
    }
    for (std::size_t index = 1; index < length; ++index) {
        if (at + index >= text.size()) return {index};
        const auto next = static_cast<unsigned char>(text[at + index]);
        const unsigned char low = index == 1 ? secondLow : 0x80;
        const unsigned char high = index == 1 ? secondHigh : 0xBF;
        // `index` counts the bytes accepted so far; the offending byte is left to be read as a new
        // start. In E2 82 41 the first two bytes are one ill-formed part, and the 'A' survives a
        // repair.
        if (next < low || next > high) return {index};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {length, codePoint, true};
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string result;
    // The byte count is an upper bound, since a code point takes at least one byte.
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = ReadSequence(text, at);
        if (!sequence.wellFormed) return std::nullopt;
        result.push_back(sequence.codePoint);
        at += sequence.length;
    }
    return result;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = ReadSequence(text, at);
        if (!sequence.wellFormed) return false;
        at += sequence.length;
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = ReadSequence(text, at);
        if (sequence.wellFormed) {
            result.append(text.substr(at, sequence.length));
        } else {
            result.append(kReplacement);
        }
        at += sequence.length;
    }
    return result;
}

bool RepairUtf8InPlace(std::string& text) {
    if (IsValidUtf8(text)) return false;
    text = RepairUtf8(text);
    return true;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

}  // namespace text
