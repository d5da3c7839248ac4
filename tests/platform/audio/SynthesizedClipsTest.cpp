// The effect clips the build synthesises into the generated assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/audio/WavFile.h"

namespace audio {
namespace {

constexpr const char* clipNames[] = {
    "clear", "lose", "sound_ball_collect", "sound_brick_missileplus", "sound_rovivo_turn",
    "sound_btn_cancel", "sound_btn_nomal", "sound_popup", "sound_reward", "sound_warning",
    "sound_shop_ball_sell", "sound_brick_hit", "sound_Item_xy",
};

// Joins two little-endian bytes, low byte first; the cast to 16 bits brings back the sign. For
// example 18 FC gives 0xFC18, which is -1000. The caller must make sure that `offset + 1` is
// inside the data.
std::int16_t SampleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::int16_t(bytes[offset] | bytes[offset + 1] << 8);
}

TEST(SynthesizedClips, EachIsAShortAudible16BitMonoWavWithoutClicks) {
    for (const char* name : clipNames) {
        SCOPED_TRACE(name);
        auto bytes = ReadFileBytes(std::filesystem::path(QELVO_GENERATED_ASSETS_DIR) / "Audio" / (std::string(name) + ".wav"));
        ASSERT_TRUE(bytes);
        auto info = DecodeWavInfo(*bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->sampleRate, 22050);
        EXPECT_EQ(info->dataOffset, 44u);
        // A mono 16-bit frame takes two bytes, so this leaves no room for another chunk after the
        // samples.
        EXPECT_EQ(bytes->size(), 44u + info->frameCount * 2u);
        EXPECT_GT(info->Seconds(), 0.03);
        EXPECT_LT(info->Seconds(), 1.5);

        int peak = 0;
        for (std::size_t at = 44; at + 1 < bytes->size(); at += 2) {
            // Worked out as int because the lowest sample, -32768, has an absolute value that does
            // not fit in 16 bits.
            peak = std::max(peak, std::abs(int(SampleAt(*bytes, at))));
        }
        EXPECT_GT(peak, 16000);  // audible
        EXPECT_LT(peak, 30000);  // headroom when several play together
        // Starts and ends near silence so that it does not click.
        EXPECT_LT(std::abs(int(SampleAt(*bytes, 44))), 1000);
        // The last two bytes are the last sample only because nothing follows the sample data, as
        // the size check above demands.
        EXPECT_LT(std::abs(int(SampleAt(*bytes, bytes->size() - 2))), 1000);
    }
}

TEST(SynthesizedClips, NoTwoAreTheSame) {
    // Keyed by the whole file content, with the first clip that had it as the value. A second clip
    // with equal bytes is not inserted, and `where` then points to the earlier one, so the failure
    // names both.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const char* name : clipNames) {
        auto bytes = ReadFileBytes(std::filesystem::path(QELVO_GENERATED_ASSETS_DIR) / "Audio" / (std::string(name) + ".wav"));
        ASSERT_TRUE(bytes) << name;
        auto [where, added] = seen.emplace(*bytes, name);
        EXPECT_TRUE(added) << name << " equals " << where->second;
    }
}

}  // namespace
}  // namespace audio
