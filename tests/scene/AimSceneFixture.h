#pragma once
// The real game scene on stage 1, begun and waiting for an aim, with scripted input.

#include <functional>

#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/scene/GameSceneFixture.h"

class AimSceneFixture : public GameSceneFixture {
protected:
    // Stage 1 loaded and played up to the first aim (Control, start sequence over, cover down).
    Game* BeginAiming() {
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = 1;
        Game* game = LoadGame();
        world.RunFrames(1);
        const bool ready = RunUntil([game] {
            return game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
                   !(game->noclickobj && game->noclickobj->ActiveSelf());
        });
        return ready ? game : nullptr;
    }

    bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }

    // A point of the 720 x 1280 design (centre 0, 0) as a screen pixel.
    static engine::Vec2 Screen(float x, float y) { return {360.0f + x, 640.0f + y}; }
    long long NextFrame() { return static_cast<long long>(world->GetClock().FrameCount()) + 1; }
};
