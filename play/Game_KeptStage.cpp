// Game: the controller's part of the kept stage ("SaveData_Stage"). After every turn of stage mode
// the running stage is written, the board's part by the board; at the next game start it is read
// back, checked, and its stars, gauge and item bar restored here (the board rebuilds its pieces).

#include <string_view>

#include "ball/FireTypes.h"
#include "board/Board.h"
#include "core/profile/Account.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "play/ScoreAndStars.h"

// Moves a running stage into its kept record and brings the controller back from one. Saving
// gathers the controller's counters and the board's part into a single record and does nothing
// outside stage mode. On the way back, CheckedKeptStage raises ball counts that are too low, and
// the two Change_ContinueStageStart methods set stars, gauge and item buttons from the members.
// They read currentscore, start_plusballcount, isballplus and m_buyball_count, so those must hold
// the kept values first.
void Game::Save_StageData(bool isturnon) {
    if (_gamemode != PlayMode::Stage) return;
    Save_Stage record;
    record.stagenum = Account::Instance()->select_stagenum;
    record.stage_score = currentscore;
    record.fireballcount = basicBallCount + playbonusballcount;
    board.FillKeptStage(record);
    record.Dummy_X = volley.ballContainer ? volley.ballContainer->LocalPosition().x : 0.0f;
    record.temp_remain_line = temp_remain_line;
    record.start_plusballcount = start_plusballcount;
    record.isballplus = isballplus;
    // With isturnon set, the record stands for a turn about to be aimed: line destroy and bought
    // balls are written as unused, whatever the members hold.
    record.islinedestroy = isturnon ? false : islinedestroy;
    record.ispassball = _ballpass;
    record.before_ballcount = before_ballcount + playbonusballcount;
    // Tests the record's field and not the member, so it must follow the assignment above. With
    // isturnon set the board's count is therefore always added.
    if (!record.islinedestroy) record.before_ballcount += board.Set_SaveStage_GetAniItemCount();
    record.m_buyball_count = isturnon ? 0 : m_buyball_count;
    record.m_beforepassballcount = m_beforepassballcount;
    record.m_passballison = m_passballison;
    record.m_passballcount = m_passballcount;
    SaveData_Stage::Save_Stage(SaveData_Stage::Key, &record);
}

// Works on its own copy and returns it, so the caller's record stays as read. Values that are too
// low are raised and logged, and the stage is not refused: a bought count of -3 becomes 0.
Save_Stage Game::CheckedKeptStage(Save_Stage kept) {
    // NaN fails the comparison too.
    const auto atLeast = [](std::string_view field, auto& value, auto least) {
        if (value >= least) return;
        logging::Warning("Game.OnBegin: the kept stage's {0} is {1}; the stage goes on with {2}", field, value, least);
        value = least;
    };
    const int fewestBalls = FireTypes::VolleyBalls(0);
    atLeast("before_ballcount", kept.before_ballcount, fewestBalls);
    atLeast("m_buyball_count", kept.m_buyball_count, 0);
    // A bonus turn's counts stand in for the turn's own.
    if (kept.m_passballison) {
        atLeast("m_beforepassballcount", kept.m_beforepassballcount, fewestBalls);
        atLeast("m_passballcount", kept.m_passballcount, static_cast<float>(fewestBalls));
    }
    return kept;
}


// Each star needs a score strictly above its threshold. With thresholds 1000 and 2000, a score of
// 1000 lights one star and 1500 lights two. A star already showing leaves starcount alone; the
// checks run upwards, so the highest star newly lit decides it.
void Game::Change_ContinueStageStart_Star() {
    const auto shown = [](const engine::Ref<ui::Sprite>& star) { return star && star->GetObject()->ActiveSelf(); };
    const auto show = [](const engine::Ref<ui::Sprite>& star) {
        if (star) star->GetObject()->SetActive(true);
    };
    if (currentscore > 0) {
        if (ui::Sprite* gauge = star_GageInner.Get()) {
            gauge->GetObject()->SetActive(true);
            gauge->SetWidth(static_cast<float>(score_and_stars::RestoredGaugeWidth(currentscore, first_star, second_star)));
        }
        if (!shown(stars[0])) {
            show(stars[0]);
            starcount = 1;
        }
    }
    if (currentscore > first_star && !shown(stars[1])) {
        show(stars[1]);
        starcount = 2;
    }
    if (currentscore > second_star && !shown(stars[2])) {
        show(stars[2]);
        starcount = 3;
    }
}

// Sets up one of two item bars: the ad bar when an ad is loaded and the tier is 0 or 1, otherwise
// the plain one with separate ball and thunder buttons.
void Game::Change_ContinueStageStart_Bottom() {
    const auto setActive = [](engine::Object* object, bool active) {
        if (object != nullptr) object->SetActive(active);
    };
    const auto buttonObject = [](const engine::Ref<ui::Collider>& button) {
        return button ? button->GetObject() : nullptr;
    };
    const int tier = start_plusballcount;
    if (m_thisstage_adload && (tier == 0 || tier == 1)) {
        setActive(buttonObject(ballplusbtn), false);
        setActive(buttonObject(ballthunderbtn), false);
        setActive(ballplus_ad.Get(), true);
        if (tier == 0 && linedestroy_btn) linedestroy_btn->SetEnabled(true);
        // Line destroy appears from stage 81 on, in stage mode only.
        const bool lineDestroyOffered = _gamemode == PlayMode::Stage && Account::Instance()->select_stagenum > 80;
        if (!lineDestroyOffered) {
            setActive(buttonObject(linedestroy_btn), false);
        } else {
            setActive(buttonObject(linedestroy_btn), true);
            if (ui::Sprite* sprite = linedestroy_linecount_sprite.Get()) {
                sprite->SetSpriteName(tier == 0 ? "qelvo_ingames_line_remove_20" : "qelvo_ingames_line_remove_30");
            }
            if (ui::Label* label = linedestroy_carat_label.Get()) label->SetText(tier == 0 ? "100" : "200");
            setActive(linedestroy_cover.Get(), islinedestroy);
            // The casts to the common base give the list a single element type. Once line destroy
            // has been used, the cover is on and these tweens stand still.
            for (ui::Tween* tween : {static_cast<ui::Tween*>(linedestroy_linecount_ts.Get()),
                                     static_cast<ui::Tween*>(linedestroy_linefx_ta.Get()),
                                     static_cast<ui::Tween*>(linedestroy_linefx_ts.Get())}) {
                if (tween != nullptr) tween->SetEnabled(!islinedestroy);
            }
        }
        const bool boughtBallsStand = isballplus && m_buyball_count > 0;
        // A kept flag without any bought balls is dropped, so the button is offered again instead
        // of staying covered.
        if (!boughtBallsStand) isballplus = false;
        setActive(ballplus_ani_cover.Get(), boughtBallsStand);
        setActive(ballplus_ani_ad.Get(), !boughtBallsStand);
        return;
    }
    // For tiers 0 and 1 without a loaded ad, the line destroy button is left as it was.
    if (tier >= 2) setActive(buttonObject(linedestroy_btn), false);
    setActive(buttonObject(ballplusbtn), true);
    setActive(buttonObject(ballthunderbtn), true);
    setActive(ballplus_ad.Get(), false);
    const bool boughtBallsStand = isballplus && m_buyball_count > 0;
    if (!boughtBallsStand) isballplus = false;
    setActive(ballplus_cover.Get(), boughtBallsStand);
}
