#pragma once
// The lobby's player's-eye runs: taps and drags at design points of the 720 x 1280 lobby, a
// returning player's profile, and runs that keep their last frame in QELVO_SCREENS_DIR.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/SaveData.h"
#include "tests/app/QelvoRunner.h"

// Design points of the 720 x 1280 lobby (y up from the middle).
constexpr int kCurrentCellX = 240;   // stage 12: the right-most cell of the third row
constexpr int kCurrentCellY = 117;
constexpr int kBonusX = -78;         // the time bonus, under the mode buttons
constexpr int kBonusY = -570;

class LobbyRun : public QelvoRunTest {
protected:
    // Taps at design point (x, y), `at` frames after the start scenes.
    static std::string Tap(int at, int x, int y) {
        return Frames(at) + " press " + Point(x, y) + "\n" + Frames(at + 2) + " release\n";
    }
    // A finger drag from (x, y0) to (x, y1) over `frames` frames.
    static std::string Drag(int at, int x, int y0, int y1, int frames) {
        std::string lines = Frames(at) + " press " + Point(x, y0) + "\n";
        for (int step = 1; step <= frames; ++step) {
            lines += Frames(at + step) + " move " + Point(x, y0 + (y1 - y0) * step / frames) + "\n";
        }
        return lines + Frames(at + frames + 1) + " release\n";
    }
    // The script's screen pixels have their origin at the bottom left and y up, as the design's.
    static std::string Point(int x, int y) { return std::to_string(360 + x) + " " + std::to_string(640 + y); }

    // A player who has cleared stages 1 to 11, each with two or three stars.
    static SaveData ReturningPlayer() {
        SaveData record = PlayerWithCarats(640);
        record.level = 11;
        for (int stage = 1; stage <= 11; ++stage) record.mapstars.push_back({stage, stage % 3 == 0 ? 2 : 3});
        return record;
    }

    RunResult Play(const std::string& script, int frames, const std::string& picture) {
        const std::filesystem::path scriptFile = folder / "lobby.txt";
        std::ofstream(scriptFile) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo(Common() + " --frames " + Frames(frames) + " --script '" + scriptFile.string() +
                                 "' --screenshot '" + shot.string() + "'");
        EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR")) {
            std::filesystem::copy_file(shot, std::filesystem::path(screens) / ("lobby-" + picture + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return run;
    }
};

