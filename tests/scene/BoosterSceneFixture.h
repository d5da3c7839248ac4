#pragma once
// The real game scene begun on a stage and waiting for an aim, with the item bar's boosters pressed
// as a player presses them (through the buttons' click handlers).

#include <functional>
#include <string>

#include "core/profile/Account.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Object.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventTrigger.h"
#include "tests/scene/AimSceneFixture.h"

class BoosterSceneFixture : public AimSceneFixture {
protected:
    // Stage `stagenum` loaded and played up to the first aim (Control, start sequence over, cover
    // down), with `units` of each booster owned and `carats` in hand.
    Game* BeginAiming(int stagenum, int units = 0, int carats = 0) {
        // The game before gives its pieces back, as leaving it does, so the pools last for many games.
        if (Game* before = Game::instance.Get()) before->ReleaseObj();
        engine::Assets::SetRoots({QELVO_ASSETS_DIR});
        Account* account = Account::Instance();
        account->GameMode(0);
        account->select_stagenum = stagenum;
        Game* game = LoadGame();
        world.RunFrames(1);
        const bool ready = RunUntil([game] {
            return game->state == Game::State::Control && game->m_playstart_ani_state == 0 &&
                   !(game->noclickobj && game->noclickobj->ActiveSelf());
        }, 1200);
        account->m_myplusballcount = units;
        account->m_mythunderballcount = units;
        account->m_myqelvo = carats;
        return ready ? game : nullptr;
    }

    static void Click(const engine::Ref<ui::Collider>& button) {
        ASSERT_NE(button.Get(), nullptr);
        ui::EventTrigger* trigger = button->GetObject()->GetComponent<ui::EventTrigger>();
        ASSERT_NE(trigger, nullptr);
        trigger->OnClick();
    }

    // Runs until the running booster has ended (its routine's last frame included).
    bool RunUntilBoosterEnds(Game& game) {
        const bool ended = RunUntil([&game] { return !game.isitem && !game.isthunder; }, 600);
        world.RunFrames(2);
        return ended;
    }

    // Aims up left and fires; true once the volley has ended and the next turn waits for an aim.
    bool PlayTheTurnOut(Game& game) {
        const long long start = NextFrame();
        world.Script().Press(start, Screen(0.0f, -200.0f));
        world.Script().MoveTo(start + 2, Screen(-200.0f, -100.0f));
        world.Script().Release(start + 4);
        if (!RunUntil([&game] { return game.state == Game::State::Waiting; }, 1200)) return false;
        return RunUntil([&game] { return game.state == Game::State::Control; }, 6000);
    }

    static std::string CaratLabel(const Game& game) { return game.m_my_carat ? game.m_my_carat->Text() : ""; }
};
