#pragma once
// The bytes of one saved game as the desktop games service keeps them in a file: a tag, the length
// and a CRC-32 of the contents, then the contents. A file cut short, grown, or changed by anything
// but the game (a sync tool's half copy, a bad disk) no longer reads as a saved game.

#include <cstddef>
#include <optional>
#include <string>

#include "services/games/GamesService.h"

namespace games {

class SavedGameFile {
public:
    // The most a saved game may hold (the phones' games service takes no more either).
    static constexpr std::size_t kMaxContentBytes = 3 * 1024 * 1024;
    static constexpr std::size_t kHeaderBytes = 16;

    static Bytes Encode(const Bytes& contents);
    // The contents, or none with the reason in `failure`.
    static std::optional<Bytes> Decode(const Bytes& file, std::string* failure);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
};

}  // namespace games
