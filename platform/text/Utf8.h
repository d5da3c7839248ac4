#pragma once
// Strict UTF-8 reading and writing for texts that come from files and go to the shaper, and the
// repair that every text from outside (records, snapshots, tables, files, the network) gets where
// it enters the game.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The code points of `text`, or none when it is not well-formed UTF-8 (truncated or overlong
// sequences, surrogates, values above U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);

// `text` with each ill-formed part (the longest start of a sequence that cannot go on, or a stray
// byte) replaced by U+FFFD; well-formed text comes back unchanged.
std::string RepairUtf8(std::string_view text);
// The same in place; true when something was replaced.
bool RepairUtf8InPlace(std::string& text);

}  // namespace text
