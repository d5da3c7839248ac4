#pragma once
// Whole numbers as the generator's table and the board's labels hold them: decimal digits with an
// optional leading sign and blanks around them, within the 32-bit signed range. Anything else
// (empty text, a decimal point, a thousands separator, a value out of range) is not one.

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

inline std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {  // from_chars takes '-' only
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
