// Game: the score of destroyed bricks, the score label and the star gauge.

#include <string>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "core/profile/Account.h"
#include "platform/engine/Animation.h"
#include "platform/text/ArabicShaper.h"
#include "play/Game.h"
#include "play/ScoreAndStars.h"

namespace {

// Turns each destroyed brick into points, a board effect, the label of the running mode and, in
// stage mode, lit stars. OnRovivOcore is the entry: it books the points, shows the effect,
// refreshes the label and gauge, and lowers the count of bricks left. The shared state is
// addscore, the worth of the next brick, which grows by 10 per brick. UpdateScore is also called
// from the classic Ready phase, with a level instead of a score.
bool IsShown(const engine::Ref<ui::Sprite>& sprite) {
    const ui::Sprite* widget = sprite.Get();
    return widget != nullptr && widget->GetObject()->ActiveSelf();
}

void Show(const engine::Ref<ui::Sprite>& sprite) {
    if (ui::Sprite* widget = sprite.Get()) widget->GetObject()->SetActive(true);
}

void PlayStarClip(const engine::Ref<ui::Sprite>& sprite) {
    const ui::Sprite* widget = sprite.Get();
    if (widget == nullptr) return;
    if (engine::Animation* clip = widget->GetObject()->GetComponent<engine::Animation>()) clip->Play("ingame_star");
}

// The board effect of one destroyed brick; a pool with none left only costs the picture.
void ShowScoreEffect(Game& game, Brick& brick) {
    VisualEffect_Effect_Item* effect = GameUnitFactory::Instance()->CreatePooledObject_Effect_Item(
        "rovivo_hit_02", brick.GetObject()->WorldPosition(), false, game.GetObject());
    if (effect == nullptr) return;
    const float scale = Account::Instance()->m_ingame_create9 ? 0.8108f : 1.0f;
    effect->GetObject()->SetLocalScale({scale, scale, scale});
    effect->Set_rovivo_hit_02_OnOff(3);
    const int shape = brick.m_bricktype_byname;
    const int system = shape != 0 ? 2 : 1;
    effect->Set_rovivo_hit_02_OnOff(system);
    effect->Set_rovivo_hit_02_Scale(system, game.fY);
    effect->Set_rovivo_hit_02(system, brick.bricksprite_num);
    effect->Set_rovivo_hit_02_Set2(system, shape);
    if (shape == 0 && IsBomb(brick.brickType)) effect->Set_rovivo_hit_02_1();
    game.board.m_thisturn_useeffect5.emplace_back(effect);
    // Shows addscore as it stands now, so the caller must raise it only afterwards; otherwise a
    // brick worth 20 would be shown as 30.
    effect->ChangeScoreImage(game.addscore);
}

}  // namespace

// With addscore at 10, three bricks add 10, 20 and 30: currentscore rises by 60 and addscore ends
// at 40. A null brick still scores and is still counted off; only its effect is left out.
void Game::OnRovivOcore(Brick* brick) {
    currentscore += addscore;
    currentturn_addscore += addscore;
    if (brick != nullptr) ShowScoreEffect(*this, *brick);

    switch (_gamemode) {
        case PlayMode::Classic:  // classic mode shows its level, not its score
            addscore += 10;
            break;
        case PlayMode::HundredBall:
            UpdateScore(currentscore);
            addscore += 10;
            break;
        case PlayMode::Stage:
            UpdateScore(currentscore);
            addscore += 10;
            UpdateStarGauge();
            break;
    }
    // Done in all modes. ShopRefused reads zero in stage mode as an empty board, so one call must
    // stand for exactly one brick.
    --board.blockcount;
}

// A star's own visibility is the memory of having been earned, so its clip plays once. The checks
// are not exclusive: a jump from 0 past second_star lights all three in order and leaves starcount
// at 3. The later stars need more than their threshold: with first_star at 500, a score of 500 is
// too little and 501 is enough.
void Game::UpdateStarGauge() {
    if (currentscore >= 1) {
        if (ui::Sprite* gauge = star_GageInner.Get()) {
            gauge->GetObject()->SetActive(true);
            gauge->SetWidth(static_cast<float>(score_and_stars::PlayGaugeWidth(currentscore, first_star, second_star)));
        }
        if (!IsShown(stars[0])) {
            Show(stars[0]);
            starcount = 1;
        }
    }
    if (currentscore > first_star && !IsShown(stars[1])) {
        Show(stars[1]);
        PlayStarClip(stars[1]);
        starcount = 2;
    }
    if (currentscore > second_star && !IsShown(stars[2])) {
        Show(stars[2]);
        PlayStarClip(stars[2]);
        starcount = 3;
    }
}

std::string Game::ScoreWord(const std::string& caption) {
    if (Account::Instance()->m_LastLanguage == "AR") return text::ArabicShaper::Shape(caption);
    return caption;
}

void Game::UpdateScore(int score) {
    ui::Label* label = nullptr;
    switch (_gamemode) {
        case PlayMode::Stage: label = score_label_normal.Get(); break;
        case PlayMode::HundredBall: label = score_label_100ball.Get(); break;
        case PlayMode::Classic: label = score_label_classic.Get(); break;
    }
    if (label == nullptr) return;
    const Account* account = Account::Instance();
    const std::string& word =
        _gamemode == PlayMode::Classic ? account->score_label_level_key : account->score_label_score_key;
    // Shaped whole, so that an Arabic caption reads right to left with its number.
    label->SetText(ScoreWord(word + "  " + std::to_string(score)));
}
