// The offer drawn by the real renderer over the game's board with the game's art: no picture it
// names is missing. With QELVO_SCREENS_DIR set, each state is written there as
// Panel_GameResult-<state>.png: the first game over (the ad continue and the countdown) and the
// third (its higher price and the +30 video).

#include "tests/ui/offer/OfferFixture.h"

namespace {

TEST_F(OfferTest, EachContinueIsDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    const struct {
        int continues;
        const char* name;
    } states[] = {{0, "Panel_GameResult-first"}, {2, "Panel_GameResult-third"}};
    for (const auto& state : states) {
        Open(state.continues, 1250);
        ui::StepSeconds(0.8f);
        camera.Shoot(state.name);
        offer->OnClickClose();
    }
}

}  // namespace
