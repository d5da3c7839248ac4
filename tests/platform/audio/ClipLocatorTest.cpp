/*
 * Checks how a clip name becomes a file on disk. A name must first pass as a relative path that
 * stays inside the packed data, and is then looked for as a .wav file under each root in turn. A
 * refused name and a missing clip both give no path, but the refusal is also logged.
 */
#include "platform/audio/ClipLocator.h"

#include <gtest/gtest.h>

#include "tests/support/TempPath.h"

#include <fstream>

#include "platform/log/Log.h"

namespace audio {
namespace {

TEST(ClipLocator, AcceptsOnlyRelativePathsInsideThePackedData) {
    // "Audio/../../secret" goes one folder down and two up, so it would leave the root.
    // "Audio/./clear" would stay inside but is refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"Audio/clear", true},
        {"Audio/bgm/None", true},
        {"clear.wav", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Audio/../../secret", false},
        {"Audio/./clear", false},
        {"Audio\\clear", false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(ClipLocator::IsSafeAssetPath(path), safe) << path;
    }
}

TEST(ClipLocator, FindsTheWavFileUnderTheFirstRootThatHasIt) {
    const auto base = testsupport::UniqueTempPath("qelvo_clip_locator_test");
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "first/Audio");
    std::filesystem::create_directories(base / "second/Audio");
    std::ofstream(base / "first/Audio/popup.wav") << "x";
    std::ofstream(base / "second/Audio/popup.wav") << "x";
    std::ofstream(base / "second/Audio/hit.wav") << "x";

    ClipLocator locator({base / "first", base / "second"});
    EXPECT_EQ(locator.Find("Audio/popup"), base / "first/Audio/popup.wav");
    EXPECT_EQ(locator.Find("Audio/hit"), base / "second/Audio/hit.wav");
    // A name that already ends in .wav is found without a second extension.
    EXPECT_EQ(locator.Find("Audio/hit.wav"), base / "second/Audio/hit.wav");
    EXPECT_EQ(locator.Find("Audio/missing"), std::nullopt);
    logging::Capture capture;
    // From the first root this path leads to a file that does exist, so the empty answer comes
    // from the refusal and not from a failed search.
    EXPECT_EQ(locator.Find("../second/Audio/hit"), std::nullopt);
    EXPECT_TRUE(capture.Contains("refused clip path"));
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace audio
