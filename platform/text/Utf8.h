#pragma once
// Strict UTF-8 reading and writing for texts that come from files and go to the shaper.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The code points of `text`, or none when it is not well-formed UTF-8 (truncated or overlong
// sequences, surrogates, values above U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
inline bool IsValidUtf8(std::string_view text) { return DecodeUtf8(text).has_value(); }

}  // namespace text
