/*
 * Reads the layout of a WAV file from its bytes, and builds such bytes from samples. ReadWavInfo
 * loads the whole file and hands it to DecodeWavInfo, which walks the chunks until it meets the
 * sample data and returns where that starts rather than copying it. Every number is assembled or
 * split byte by byte, lowest byte first, so the result doesn't depend on the machine's byte order.
 */
#include "platform/audio/WavFile.h"

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace audio {
namespace {

// Does no bounds check: the caller must know that four bytes exist at `at`.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}
bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes[at] == tag[0] && bytes[at + 1] == tag[1] && bytes[at + 2] == tag[2] && bytes[at + 3] == tag[3];
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(std::uint8_t(value >> shift));
    }
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int index = 0; index < 4; ++index) {
        out.push_back(std::uint8_t(tag[index]));
    }
}

// Lets each failed check log its reason and leave the decoder in one statement.
std::optional<WavInfo> Refuse(const char* why) {
    logging::Warning("Audio: not a playable WAV file: {0}", why);
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> DecodeWavInfo(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t headerSize = 12;
    constexpr std::size_t chunkHeaderSize = 8;
    if (bytes.size() < headerSize || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return Refuse("no RIFF/WAVE header");
    }
    std::optional<WavInfo> info;
    bool haveFormat = false;
    int blockAlign = 0;
    std::size_t at = headerSize;
    // `at` never exceeds the size here, so the subtraction can't wrap; fewer than 8 bytes left
    // can't hold a chunk header.
    while (bytes.size() - at >= chunkHeaderSize) {
        std::uint32_t chunkSize = Read32(bytes, at + 4);
        std::size_t body = at + chunkHeaderSize;
        // Comparing with the bytes that remain avoids adding an untested 32-bit size to an offset.
        // Past this point the whole chunk body may be read.
        if (chunkSize > bytes.size() - body) {
            return Refuse("a chunk runs past the end of the file");
        }
        if (TagIs(bytes, at, "fmt ")) {
            // The fields read below reach up to byte 15 of the body.
            if (chunkSize < 16) {
                return Refuse("format chunk too short");
            }
            if (Read16(bytes, body) != 1) {
                return Refuse("not PCM");
            }
            info.emplace();
            info->channels = Read16(bytes, body + 2);
            info->sampleRate = int(Read32(bytes, body + 4));
            blockAlign = Read16(bytes, body + 12);
            info->bitsPerSample = Read16(bytes, body + 14);
            // A rate too large for int turns negative and fails the lower bound. The block size
            // must match the other fields: 16-bit stereo needs 2 * 16 / 8 = 4. This also keeps it
            // above zero for the division further down.
            if (info->channels < 1 || info->channels > 2 || (info->bitsPerSample != 8 && info->bitsPerSample != 16) ||
                info->sampleRate < 1000 || info->sampleRate > 192000 ||
                blockAlign != info->channels * info->bitsPerSample / 8) {
                return Refuse("unsupported sample format");
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) {
                return Refuse("data before format");
            }
            // A partial frame at the end isn't counted: 10 bytes of 4-byte frames give 2.
            info->frameCount = chunkSize / std::uint32_t(blockAlign);
            info->dataOffset = body;
            return info;
        }
        // Chunks are padded to an even length.
        at = body + chunkSize + (chunkSize & 1u);
        // The padding byte of a last odd chunk may be absent, which would put `at` one past the
        // end and wrap the loop's subtraction.
        if (at > bytes.size()) {
            break;
        }
    }
    return Refuse("no data chunk");
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        logging::Warning("Audio: cannot read {0}", file.string());
        return std::nullopt;
    }
    return DecodeWavInfo(*bytes);
}

std::vector<std::uint8_t> EncodeWavMono16(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // data. 100 samples give 36 + 200 = 236.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                              // bytes per frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::int16_t sample : samples) {
        // The cast keeps the bit pattern, so -1 is written as FF FF.
        Put16(out, std::uint16_t(sample));
    }
    return out;
}

}  // namespace audio
