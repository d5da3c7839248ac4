/*
 * Converts between bytes and Base64 text by way of a 24-bit group, which holds three bytes or four
 * 6-bit digits. The encoder pads a short last group with '='; the decoder collects digits, emits
 * three bytes per full group and settles the short one after the loop. Decoding uses a reverse
 * table built at compile time from the same alphabet.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace crypto {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int notInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    // Zero can't mark a missing character, since it is the value of 'A'.
    for (auto& value : table) value = notInAlphabet;
    for (std::size_t index = 0; index < alphabet.size(); ++index) {
        // The cast keeps the index from going negative where char is signed.
        table[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
    }
    return table;
}

constexpr auto decodeTable = MakeDecodeTable();

bool IsBlank(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        // "Man" is 4D 61 6E, which splits into 19, 22, 5 and 46, giving "TWFu".
        const std::uint32_t group = (bytes[index] << 16) | (bytes[index + 1] << 8) | bytes[index + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - index;
    // One byte fills two digits, the second topped up with zero bits: "M" becomes "TQ==".
    if (rest == 1) {
        const std::uint32_t group = bytes[index] << 16;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[index] << 16) | (bytes[index + 1] << 8);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digitsInGroup = 0;
    int padding = 0;
    for (const char character : text) {
        // Blanks are skipped inside a group and amid the padding as well.
        if (IsBlank(character)) continue;
        if (character == '=') {
            // Padding only completes a group of 2 or 3 digits.
            if (digitsInGroup + padding < 2) return std::nullopt;
            ++padding;
            if (digitsInGroup + padding > 4) return std::nullopt;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the padding
        const int value = decodeTable[static_cast<unsigned char>(character)];
        if (value == notInAlphabet) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++digitsInGroup == 4) {
            // Each cast keeps only the low 8 bits, so no masking is needed.
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            digitsInGroup = 0;
        }
    }
    // Padding is required and must complete the group: both "TQ" and "TQ=" are refused.
    if (padding > 0) {
        if (digitsInGroup + padding != 4) return std::nullopt;
    } else if (digitsInGroup != 0) {
        return std::nullopt;
    }
    if (digitsInGroup == 2) {
        // Two digits carry 12 bits, of which the low 4 are filler: "TQ" gives 1232, and 1232 >> 4
        // is 77, 'M'.
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (digitsInGroup == 3) {
        // Three digits carry 18 bits: two bytes and 2 filler bits.
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

}  // namespace crypto
