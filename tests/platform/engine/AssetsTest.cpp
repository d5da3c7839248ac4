/*
 * Checks that asset reads search an ordered list of root directories, return file contents byte
 * for byte and refuse paths that name no file under a root. Each test builds an AssetRoots, which
 * fills two temporary directories, swaps them into the global root list and puts the former list
 * back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"

namespace {

struct AssetRoots {
    std::filesystem::path first = testsupport::UniqueTempPath("qelvo_engine_assets_a");
    std::filesystem::path second = testsupport::UniqueTempPath("qelvo_engine_assets_b");
    // Member initializers run before the constructor body, so this copy is taken before SetRoots
    // replaces the list.
    std::vector<std::filesystem::path> previous = engine::Assets::Roots();

    AssetRoots() {
        std::filesystem::create_directories(first / "Table");
        std::filesystem::create_directories(second / "Table");
        std::ofstream(first / "Table" / "String", std::ios::binary) << "from source";
        std::ofstream(second / "Table" / "String", std::ios::binary) << "from build";
        // The explicit length of 6 keeps the zero byte and the "c" after it; built from the bare
        // literal, the string would stop at "b".
        std::ofstream(second / "Table" / "Generated", std::ios::binary) << std::string("a\r\nb\0c", 6);
        engine::Assets::SetRoots({first, second});
    }
    ~AssetRoots() {
        engine::Assets::SetRoots(previous);
        std::filesystem::remove_all(first);
        std::filesystem::remove_all(second);
    }
};

}  // namespace

TEST(Assets, RootsAreSearchedInOrderAndBytesKeptExactly) {
    AssetRoots roots;
    EXPECT_EQ(engine::Assets::ReadText("Table/String"), "from source");
    // Only the second root holds this file, so the search has to go on past the first.
    auto bytes = engine::Assets::ReadBytes("Table/Generated");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'a', '\r', '\n', 'b', 0, 'c'}));
}

TEST(Assets, MissingAndEscapingPathsAreRefused) {
    AssetRoots roots;
    logging::Capture capture;
    for (const char* path : {"Table/Missing", "../qelvo_engine_assets_b/Table/String", "/etc/hostname", ""}) {
        EXPECT_FALSE(engine::Assets::ReadText(path).has_value()) << path;
    }
    EXPECT_TRUE(capture.Contains("refused"));
}
