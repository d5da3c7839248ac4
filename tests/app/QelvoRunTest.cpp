// The built game run as a player's machine runs it, headless: it must start, play frames, take
// scripted touches and write a screenshot whose board is drawn.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/QelvoRunner.h"

namespace {

// Colourful pixels (bricks, items) on a grid over the board, which lies between the top bar and the
// launcher row; the board's own background is a dark blue-grey.
int ColourfulSamples(SDL_Surface* picture) {
    int colourful = 0;
    for (int y = 140; y < 1000; y += 20) {
        for (int x = 20; x < 700; x += 20) {
            Uint8 r = 0, g = 0, b = 0;
            const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
            SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), picture->format, &r, &g, &b);
            const int high = std::max({r, g, b});
            const int low = std::min({r, g, b});
            if (high - low > 80) ++colourful;
        }
    }
    return colourful;
}

TEST_F(QelvoRunTest, HeadlessRunWritesAScreenshotOfTheDrawnBoardForBothFamilies) {
    // Stage 1 is played on the 9-column board, stage 2 on the 11-column board.
    for (const char* stage : {"1", "2"}) {
        SCOPED_TRACE(stage);
        const std::filesystem::path shot = folder / (std::string("stage-") + stage + ".png");
        const RunResult run = RunQelvo(Common() + " --frames " + Frames(240) + " --seed 1 --stage " + stage + " --screenshot '" + shot.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(shot.string()), std::string::npos) << run.output;

        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 720);
        EXPECT_EQ(picture->h, 1280);
        EXPECT_GT(ColourfulSamples(picture), 40) << "an empty board gives none";
        SDL_FreeSurface(picture);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.sqlite"));
}

TEST_F(QelvoRunTest, ScriptedTouchesReachTheScenesButtons) {
    const std::filesystem::path script = folder / "tap.txt";
    // The pause button in the top left corner (screen pixels, y up), once the stage has started.
    std::ofstream(script) << Frames(200) << " press 40 1220\n" << Frames(201) << " release\n";
    const RunResult run = RunQelvo(Common() + " --frames " + Frames(240) + " --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", paused"), std::string::npos) << run.output;
}

TEST_F(QelvoRunTest, RefusesBadOptionsWithoutRunning) {
    EXPECT_NE(RunQelvo(Common() + " --stage 0").status, 0);
    EXPECT_NE(RunQelvo(Common() + " --frames -2").status, 0);
    EXPECT_NE(RunQelvo(Common() + " --script '" + (folder / "missing.txt").string() + "'").status, 0);
}

}  // namespace
