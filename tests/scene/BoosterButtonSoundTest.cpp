// The booster buttons' click sound: on a press that starts the booster or opens the shop, never on a
// refused press, and never from the video button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "tests/scene/BoosterSceneFixture.h"

namespace {

// Counts how often one clip is played by a single press. A recording backend takes the place of
// the audio output, and each row begins a fresh game, brings it into its state, empties the record
// and only then presses, so the plays counted belong to that press alone.
constexpr const char* kClick = "Audio/sound_btn_nomal";

class BoosterButtonSoundTest : public BoosterSceneFixture {
protected:
    BoosterButtonSoundTest() {
        backend.AddClip(kClick, 0.2);
        audio::SetCurrent(&backend);
    }
    // Runs before the backend member is destroyed, so the current-backend pointer is cleared while
    // its target still exists.
    ~BoosterButtonSoundTest() override { audio::SetCurrent(nullptr); }

    std::size_t Clicks() const { return backend.CallsOf(audio::AudioCall::Action::Play, kClick).size(); }

    audio::RecordingAudioBackend backend;
};

TEST_F(BoosterButtonSoundTest, OnlyAPressThatDoesSomethingClicks) {
    struct Row {
        const char* what;
        int units, carats;
        std::function<void(Game&)> set;
        std::function<void(Game&)> press;
        std::size_t clicks;
    };
    const auto plusBalls = [](Game& game) { Click(game.ballplusbtn); };
    const auto thunder = [](Game& game) { Click(game.ballthunderbtn); };
    const auto none = [](Game&) {};
    // Without a unit a booster costs 100 carats, so 100 pays for it and 99 falls one short and
    // opens the shop. The refused rows own a unit, so it is the state or the cover that stops
    // them, not the price.
    const std::vector<Row> rows{
        {"plus balls for a unit", 1, 0, none, plusBalls, 1},
        {"plus balls for carats", 0, 100, none, plusBalls, 1},
        {"plus balls open the shop", 0, 99, none, plusBalls, 1},
        {"plus balls refused", 1, 0, [](Game& game) { game.state = Game::State::Waiting; }, plusBalls, 0},
        {"thunder for a unit", 1, 0, none, thunder, 1},
        {"thunder opens the shop", 0, 99, none, thunder, 1},
        {"thunder refused", 1, 0, [](Game& game) { game.noclickobj->SetActive(true); }, thunder, 0},
        {"video plus balls", 1, 0, none, [](Game& game) { Click(game.ballplusbtn_ad); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Game* game = BeginAiming(1, row.units, row.carats);
        ASSERT_NE(game, nullptr);
        SoundManager::Instance()->Initialize();
        row.set(*game);
        backend.ClearCalls();
        row.press(*game);
        EXPECT_EQ(Clicks(), row.clicks);
    }
}

}  // namespace
