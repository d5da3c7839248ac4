// Game's side of the board: GameBoardContext is the narrow view the board has of the controller,
// over the controller's own fields; and the forwards through which the ball code reaches the board.

#include <charconv>
#include <memory>
#include <string>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/text/LabelLocalization.h"
#include "play/Game.h"

namespace {

// Adapts the game controller to the interface the board calls back through. Reads go straight to
// the controller's fields, while callbacks such as a built stage, a passed ball or a broken brick
// change its counters or call its methods. The adapter stores only a reference, so the Game has to
// outlive it. The forwards at the end run the other way, from Game into its board.
constexpr int kStageNameFontSize = 26;

// Parses the leading digits only: "12" and "12b" both give 12. Text that is empty, starts with a
// non-digit or overflows an int gives 0, so 0 also means "no number".
int StageNumberOf(const std::string& stagenum) {
    int number = 0;
    const auto [end, error] = std::from_chars(stagenum.data(), stagenum.data() + stagenum.size(), number);
    (void)end;
    return error == std::errc() ? number : 0;
}

class GameBoardContext : public BoardContext {
public:
    explicit GameBoardContext(Game& game) : game(game) {}

    PlayMode Mode() const override { return game._gamemode; }
    int CurrentStage() const override { return game.current_stage; }
    void OnStageBuilt(const std::string& stagenum) override {
        // Outside Stage mode current_stage keeps its value; the caption below still gets the raw
        // text.
        if (Mode() == PlayMode::Stage) game.current_stage = StageNumberOf(stagenum);
        ShowStageName(stagenum);
    }

    bool TurnCancelled() const override { return game.isballreturn; }
    bool LineDestroyPlaying() const override { return game.islinedestroy_aniplay; }
    void OnPlusTurn() override {
        // Stops at 2: calls take it 0, 1, 2 and then leave it there. The item buttons only tell 0,
        // 1 and anything higher apart.
        if (game.start_plusballcount <= 1) ++game.start_plusballcount;
    }
    void CountRevealedLines(int lines) override { game.Calculate_LineCount(false, lines, true); }
    void SetPassedLines(int lines) override { game._ballpass = lines; }
    void CountPassedBall() override {
        // Zeroed first, so that the value read after ChangeBasicBallCount cannot be left over from
        // an earlier pass. The same amount then goes onto four counters, and the UI is refreshed
        // after the last of them.
        game.m_addlastplusballcount = 0;
        game.ChangeBasicBallCount(11);
        const int added = game.m_addlastplusballcount;
        game.before_ballcount += added;
        game.m_beforepassballcount += added;
        game.m_destroylineballcount += static_cast<float>(added);
        game.basicBallCount += added;
        game.UpdateUI();
    }

    void ScoreBrokenBrick(Brick* brick) override { game.OnRovivOcore(brick); }
    void NoteBrickTouched() override { game.aim.lastBrickTouchTime = static_cast<float>(engine::Time::GameTime()); }
    int DefaultBallSize() const override { return game.volley.m_defaultballsize; }
    float BallRadius() const override { return game.volley.BALL_RADIUS; }
    float PieceScaleY() const override { return game.fY_Reverse; }
    float LineTick() const override { return game.movetick_y; }

    engine::Object* BallContainer() const override { return game.volley.ballContainer.Get(); }
    // The effect layer of the game panel, found on first use.
    engine::Object* EffectLayer() override {
        // If the anchor or the panel cannot be found this returns null, and the next call searches
        // again.
        if (!game._temppanel) {
            if (engine::Object* center = game._anchor_center.Get()) game._temppanel = center->Find("Panel_temp");
        }
        return game._temppanel.Get();
    }
    engine::Component& CallHost() override { return game; }

private:
    void ShowStageName(const std::string& stagenum) {
        ui::Label* label = game.StageName.Get();
        if (label == nullptr) return;
        const Account& account = *Account::Instance();
        // Hundred-ball mode shows the account's best score where the other modes show the stage
        // text.
        const bool hundredBall = Mode() == PlayMode::HundredBall;
        const std::string word = text::CurrentLocalization().Get(hundredBall ? account.score_label_maxscore_key
                                                                       : account.score_label_stage_key);
        const std::string value = hundredBall ? std::to_string(account._100BallBestScore()) : stagenum;
        // Shaped whole, so that an Arabic caption reads right to left with its number.
        label->SetText(text::ShapeWhenArabic(word + "  " + value, account.m_LastLanguage));
        label->SetFontSize(kStageNameFontSize);
    }

    Game& game;
};

}  // namespace

// The caller owns the context. Its class is local to this file, so this is the way other code gets
// one.
std::unique_ptr<BoardContext> Game::MakeBoardContext(Game& game) { return std::make_unique<GameBoardContext>(game); }

int Game::RefreshWarning(bool _check, bool addcheck, bool onlysound, bool warningonoff) {
    return board.RefreshWarning(_check, addcheck, onlysound, warningonoff);
}

void Game::PlayDamageEffect(Brick* hitbrick, float changep_scale) { board.PlayDamageEffect(hitbrick, changep_scale); }
