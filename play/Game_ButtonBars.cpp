// Game: the swaps of the two bars at the bottom of the game screen. To the in-flight bar: the item
// bar folds away with its buttons off, and the in-flight bar unfolds. Back to the item bar at the
// end of each turn: the in-flight bar folds away, the item buttons are set up for the coming turn
// (the plus-ball covers, the rewarded plus-ball offer and the line destroy's price), and the item
// bar, with the aim bar's handle, unfolds; its buttons take clicks again once it stands.

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

namespace {

using scene_refs::IsShown;
using scene_refs::PlayTween;
using scene_refs::SetActive;

// The line destroy is offered from this stage on.
constexpr int kFirstLineDestroyStage = 81;

const engine::Vec3 kFolded(1.0f, 0.0f, 1.0f);

// A bar folds away to a line and unfolds from one, fading as it goes.
void FoldAway(const engine::Ref<ui::TweenScale>& scale, const engine::Ref<ui::TweenAlpha>& alpha) {
    PlayTween(scale, engine::Vec3::One(), kFolded);
    PlayTween(alpha, 1.0f, 0.0f);
}

void Unfold(const engine::Ref<ui::TweenScale>& scale, const engine::Ref<ui::TweenAlpha>& alpha) {
    PlayTween(scale, kFolded, engine::Vec3::One());
    PlayTween(alpha, 0.0f, 1.0f);
}

void SetButtonShown(const engine::Ref<ui::Collider>& button, bool shown) {
    if (ui::Collider* collider = button.Get()) collider->GetObject()->SetActive(shown);
}

void SetItemClicks(Game& game, bool enabled) {
    for (ui::Collider* collider : {game.ballthunderbtn.Get(), game.ballplusbtn.Get(),
                                   game.ballplusbtn_ad.Get(), game.linedestroy_btn.Get()}) {
        if (collider != nullptr) collider->SetEnabled(enabled);
    }
}

// A plus-ball bought this turn keeps its cover; otherwise the rewarded offer shows again.
void SetUpPlusBallCovers(Game& game) {
    if (game.isballplus_changepanel) {
        SetActive(game.ballplus_cover, true);
        SetActive(game.ballplus_ani_cover, true);
        SetActive(game.ballplus_ani_ad, false);
        return;
    }
    SetActive(game.ballplus_cover, false);
    if (IsShown(game.ballplus_ani_cover)) {
        SetActive(game.ballplus_ani_cover, false);
        SetActive(game.ballplus_ani_ad, true);
    }
}

void SetUpLineDestroyButton(Game& game, const char* price, const char* badge) {
    const bool offered =
        game._gamemode == PlayMode::Stage && Account::Instance()->select_stagenum >= kFirstLineDestroyStage;
    SetButtonShown(game.linedestroy_btn, offered);
    if (!offered) return;
    if (ui::Sprite* sprite = game.linedestroy_linecount_sprite.Get()) sprite->SetSpriteName(badge);
    if (ui::Label* label = game.linedestroy_carat_label.Get()) label->SetText(price);
    // A line destroy used this turn shows its cover and stops drawing the eye.
    SetActive(game.linedestroy_cover, game.islinedestroy);
    for (ui::Tween* attention : {static_cast<ui::Tween*>(game.linedestroy_linecount_ts.Get()),
                                 static_cast<ui::Tween*>(game.linedestroy_linefx_ta.Get()),
                                 static_cast<ui::Tween*>(game.linedestroy_linefx_ts.Get())}) {
        if (attention != nullptr) attention->SetEnabled(!game.islinedestroy);
    }
}

// With a rewarded video at hand, the first turns offer the video plus-ball and the line destroy (its
// price rising on the second turn); every other turn shows the bought boosters.
void SetUpItemButtons(Game& game) {
    const bool firstOffer = game.start_plusballcount <= 0;
    const bool secondOffer = game.start_plusballcount == 1 && game.isballreturn;
    if (game.m_thisstage_adload && (firstOffer || secondOffer)) {
        SetButtonShown(game.ballplusbtn, false);
        SetButtonShown(game.ballthunderbtn, false);
        SetActive(game.ballplus_ad, true);
        if (ui::Collider* lineDestroy = game.linedestroy_btn.Get()) lineDestroy->SetEnabled(true);
        if (firstOffer) {
            SetUpLineDestroyButton(game, "100", "qelvo_ingames_line_remove_20");
        } else {
            SetUpLineDestroyButton(game, "200", "qelvo_ingames_line_remove_30");
        }
        return;
    }
    SetButtonShown(game.linedestroy_btn, false);
    SetButtonShown(game.ballplusbtn, true);
    SetButtonShown(game.ballthunderbtn, true);
    SetActive(game.ballplus_ad, false);
}

}  // namespace

engine::Routine Game::ChangeBtnPlay2() {
    // The end of a turn and a turn cancel right after it: the second swap leaves the bars alone.
    if (ischangebtnplay_2to1) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    ischangebtnplay_2to1 = true;
    SetUpPlusBallCovers(*this);
    SetUpItemButtons(*this);
    FoldAway(btngroup2_tweenscale, btngroup2_tweenalpha);
    co_await engine::Wait::Seconds(0.2f);

    SetActive(btngroup2, false);
    SetActive(btngroup1, true);
    co_await engine::Wait::Seconds(0.01f);

    Unfold(btngroup1_tweenscale, btngroup1_tweenalpha);
    co_await engine::Wait::Seconds(0.3f);

    SetItemClicks(*this, true);
    ischangebtnplay_2to1 = false;
    co_await engine::Wait::NextFrame();
}

void Game::ChangeBtnGroup1() {
    if (IsShown(noclickobj)) return;
    StartRoutine(ChangeBtnPlay1());
}

engine::Routine Game::ChangeBtnPlay1() {
    // One swap to the in-flight bar at a time.
    if (ischangebtnplay_1to2) co_return;
    ischangebtnplay_1to2 = true;
    // The item buttons stay off until the swap back.
    SetItemClicks(*this, false);
    FoldAway(btngroup1_tweenscale, btngroup1_tweenalpha);
    co_await engine::Wait::Seconds(0.2f);

    SetActive(btngroup1, false);
    SetActive(btngroup2, true);
    co_await engine::Wait::Seconds(0.01f);

    Unfold(btngroup2_tweenscale, btngroup2_tweenalpha);
    co_await engine::Wait::Seconds(0.3f);

    ischangebtnplay_1to2 = false;
    co_await engine::Wait::NextFrame();
}
