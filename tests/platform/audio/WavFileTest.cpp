/*
 * Checks the WAV encoder and the header decoder together, down to single bytes where the layout
 * matters. One six-sample clip is the base for the tests: it is decoded as it is, with an extra
 * chunk inserted, and with one byte changed or its tail cut off. A damaged file must give an empty
 * result and a log line.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace audio {
namespace {

std::vector<std::uint8_t> SmallWav() {
    std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32767, 0};
    return EncodeWavMono16(samples, 22050);
}

TEST(WavFile, EncodedClipDecodesToItsFormatAndLength) {
    auto bytes = SmallWav();
    ASSERT_EQ(bytes.size(), 44u + 12u);
    auto info = DecodeWavInfo(bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->frameCount, 6u);
    EXPECT_EQ(info->dataOffset, 44u);
    // Little-endian samples: 1000 is E8 03, -1000 is 18 FC.
    EXPECT_EQ(bytes[46], 0xE8);
    EXPECT_EQ(bytes[47], 0x03);
    EXPECT_EQ(bytes[48], 0x18);
    EXPECT_EQ(bytes[49], 0xFC);
}

TEST(WavFile, SkipsUnknownChunksWithTheirPadding) {
    auto bytes = SmallWav();
    // An odd-sized "LIST" chunk before "data" is padded to an even length.
    std::vector<std::uint8_t> extra{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the 8-byte "data" chunk header begins. The extra chunk is 8 + 3 + 1 = 12
    // bytes, so the samples move from 44 to 56; without counting the padding byte the next chunk
    // would be looked for one byte early.
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    auto info = DecodeWavInfo(bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frameCount, 6u);
    EXPECT_EQ(info->dataOffset, 44u + extra.size());
}

TEST(WavFile, RefusesDamagedFilesWithALogLine) {
    struct Case {
        const char* what;
        std::size_t offset;  // byte to change, or the length to cut to when `cut`
        std::uint8_t value;
        bool cut;
    };
    // Changing one byte of a size field is enough: 0x7F at 17 turns the format chunk's size of 16
    // into 0x7F10 = 32528, far beyond the 56 bytes of the file. A cut at 36 keeps the whole format
    // chunk and loses only the data chunk.
    const Case cases[] = {
        {"empty", 0, 0, true},
        {"header cut short", 10, 0, true},
        {"not RIFF", 0, 'X', false},
        {"not WAVE", 8, 'X', false},
        {"not PCM (format 3)", 20, 3, false},
        {"three channels", 22, 3, false},
        {"24-bit samples", 34, 24, false},
        {"data chunk longer than the file", 42, 0x7F, false},
        {"format chunk size past the end", 17, 0x7F, false},
        {"no data chunk", 36, 0, true},
    };
    for (const auto& test : cases) {
        auto bytes = SmallWav();
        if (test.cut) {
            bytes.resize(test.offset);
        } else {
            bytes[test.offset] = test.value;
        }
        // Made anew for each case, so a line logged by an earlier case cannot satisfy the check.
        logging::Capture capture;
        EXPECT_FALSE(DecodeWavInfo(bytes)) << test.what;
        EXPECT_TRUE(capture.Contains("not a playable WAV")) << test.what;
    }
}

}  // namespace
}  // namespace audio
