#pragma once
// The RIFF/WAVE files our clips are packed as: PCM, 8 or 16 bits, mono or stereo. The decoder
// checks every length before it reads; the encoder writes 16-bit mono.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace audio {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t frameCount = 0;
    std::size_t dataOffset = 0;  // of the first sample byte

    double Seconds() const { return sampleRate > 0 ? double(frameCount) / sampleRate : 0.0; }
};

// The format of a WAV file's bytes; none (logged) when they are not a PCM WAV we can play.
std::optional<WavInfo> DecodeWavInfo(std::span<const std::uint8_t> bytes);
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file);

std::vector<std::uint8_t> EncodeWavMono16(std::span<const std::int16_t> samples, int sampleRate);

// The whole file; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

}  // namespace audio
