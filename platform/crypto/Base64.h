#pragma once
// Base64 text (standard alphabet, '=' padding) to bytes and back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crypto {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Blanks and line breaks between groups are skipped (command-line tools wrap their output every
// 64 characters). Any other character outside the alphabet, a wrong group length or padding that
// is not at the very end gives none.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace crypto
