/*
 * Turns a saved game's contents into a self-checking block of bytes and back. Encoding writes an
 * 8-byte tag and two little-endian 32-bit numbers, the length and the checksum, then appends the
 * contents. Decoding gives the contents back only if every check passes. It reads at the fixed
 * offsets 8 and 12, which must stay in step with the order of the writes.
 */
#include "services/games/desktop/SavedGameFile.h"

#include <array>
#include <cstring>

namespace games {
namespace {

constexpr std::array<std::uint8_t, 8> kTag = {'Q', 'E', 'L', 'V', 'O', 'S', 'G', '1'};

void PutUint32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Starts at the last byte because the lowest one comes first: 2C 01 00 00 is read as 0, 0, 1, then
// 1 * 256 + 44 = 300.
std::uint32_t GetUint32(const std::uint8_t* in) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index) value = (value << 8) | in[index];
    return value;
}

}  // namespace

std::uint32_t SavedGameFile::Crc32(const std::uint8_t* data, std::size_t size) {
    // The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t index = 0; index < 256; ++index) {
            std::uint32_t value = index;
            for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
            made[index] = value;
        }
        return made;
    }();
    // Starting from all ones and inverting at the end is part of this CRC; empty contents
    // therefore give 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t index = 0; index < size; ++index) crc = table[(crc ^ data[index]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Bytes SavedGameFile::Encode(const Bytes& contents) {
    Bytes file(kTag.begin(), kTag.end());
    file.reserve(kHeaderBytes + contents.size());
    PutUint32(file, static_cast<std::uint32_t>(contents.size()));
    PutUint32(file, Crc32(contents.data(), contents.size()));
    file.insert(file.end(), contents.begin(), contents.end());
    return file;
}

std::optional<Bytes> SavedGameFile::Decode(const Bytes& file, std::string* failure) {
    auto fail = [&](std::string why) -> std::optional<Bytes> {
        if (failure) *failure = std::move(why);
        return std::nullopt;
    };
    if (file.size() < kHeaderBytes) return fail("shorter than a saved game's header");
    if (std::memcmp(file.data(), kTag.data(), kTag.size()) != 0) return fail("not a saved game of this game");
    const std::uint32_t length = GetUint32(file.data() + 8);
    if (length > kMaxContentBytes) return fail("says it holds more than a saved game may");
    // The header size check above keeps this subtraction from wrapping below zero. Exact equality
    // refuses missing and extra bytes alike.
    if (file.size() - kHeaderBytes != length) return fail("its length does not match its header");
    const std::uint8_t* contents = file.data() + kHeaderBytes;
    if (Crc32(contents, length) != GetUint32(file.data() + 12)) return fail("its contents do not match their checksum");
    return Bytes(contents, contents + length);
}

}  // namespace games
