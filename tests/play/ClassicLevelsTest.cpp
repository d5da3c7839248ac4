// Classic mode on the real game scene for fifty turns from a seeded random source: every turn's new
// line on the board is the line those draws give (columns, kinds, hit points), made where the turn's
// level puts it, and the level rises by one a turn. The player here clears the board at every aim,
// so that the aim hands the turn on at once and only the new line is left to read.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "board/Board_ClassicLines.h"
#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "core/profile/Account.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"

namespace {

constexpr std::uint64_t kSeed = 2026;
constexpr int kTurns = 50;

class ClassicLevelsTest : public ::testing::Test {
protected:
    ClassicLevelsTest() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        GameRun::Prepare();
    }
    ~ClassicLevelsTest() override {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }

    // The line at container height `y` as the board holds it, one character per column (as in the
    // board's own test: 'o' extra ball, '-' '|' '+' line-damage items, '1'..'5' brick kinds), and
    // the hit points of its bricks (0 for none, -1 when they differ).
    static std::string LineOnBoard(const Game& game, float y, int& hitPoints) {
        std::string picture(classic_lines::kColumns, '.');
        hitPoints = 0;
        const auto column = [](const engine::Object* piece) {
            return static_cast<int>(std::lround((piece->LocalPosition().x - 22.0f) / 78.0f));
        };
        const auto put = [&picture](int at, char what) {
            if (at < 0 || at >= classic_lines::kColumns) return;
            picture[static_cast<std::size_t>(at)] = picture[static_cast<std::size_t>(at)] == '.' ? what : '?';
        };
        const engine::Object* bricks = game.board.brickContainer.Get();
        for (int index = 0; index < bricks->ChildCount(); ++index) {
            const engine::Object* piece = bricks->Child(index);
            const Brick* brick = piece->GetComponent<Brick>();
            if (brick == nullptr || piece->LocalPosition().y != y) continue;
            put(column(piece), static_cast<char>('0' + ToInt(brick->brickType)));
            hitPoints = hitPoints == 0 || hitPoints == brick->GetHP() ? brick->GetHP() : -1;
        }
        const engine::Object* items = game.board.itemContainer.Get();
        for (int index = 0; index < items->ChildCount(); ++index) {
            const engine::Object* piece = items->Child(index);
            const Item* item = piece->GetComponent<Item>();
            if (item == nullptr || piece->LocalPosition().y != y) continue;
            const ItemType kind = item->GetItemType();
            put(column(piece), kind == ItemType::Ball               ? 'o'
                               : kind == ItemType::HorizontalDamage ? '-'
                               : kind == ItemType::VerticalDamage   ? '|'
                               : kind == ItemType::HoriVerticalDamage ? '+'
                                                                      : '?');
        }
        return picture;
    }

    static std::string Picture(const classic_lines::Line& line) {
        std::string picture;
        for (const classic_lines::Cell& cell : line.cells) {
            switch (cell.item) {
                case ItemType::Ball: picture += 'o'; continue;
                case ItemType::HorizontalDamage: picture += '-'; continue;
                case ItemType::VerticalDamage: picture += '|'; continue;
                case ItemType::HoriVerticalDamage: picture += '+'; continue;
                default: break;
            }
            picture += cell.brick == BrickType::None ? '.' : static_cast<char>('0' + ToInt(cell.brick));
        }
        return picture;
    }

    // Every piece off the board, as if the volley had broken and taken them all.
    static void ClearBoard(Game& game) {
        while (game.board.brickContainer->ChildCount() > 0) {
            game.board.brickContainer->Child(0)->GetComponent<Brick>()->Destroy2();
        }
        while (game.board.itemContainer->ChildCount() > 0) {
            game.board.itemContainer->Child(0)->GetComponent<Item>()->Destroy();
        }
    }

    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};

TEST_F(ClassicLevelsTest, FiftyTurnsMakeTheSeededLinesAndRaiseTheLevel) {
    Account::Instance()->GameMode(2);
    engine::Random::Seed(kSeed);
    world.LoadScene("Game", [] { GameScene::Build(); });
    Game* game = Game::instance.Get();
    ASSERT_NE(game, nullptr);

    // The same draws in the same order: the scene start's choice of the first item level, then
    // each turn's line and the next item level.
    engine::RandomSource replay(kSeed);
    const classic_lines::Draw draw = [&replay](int low, int high) { return replay.R(low, high); };
    int itemLevel = draw(4, 6);

    float boardStart = 0.0f;
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(RunUntil([game, turn] { return game->state == Game::State::Control && game->level == turn + 1; }, 600))
            << "state " << static_cast<int>(game->state) << ", level " << game->level;
        const classic_lines::Line drawn = classic_lines::DrawLine(draw, turn, turn == itemLevel);
        itemLevel = classic_lines::NextItemLevel(draw, turn, itemLevel);
        EXPECT_EQ(game->next_classicitem_line, itemLevel);

        // The line of level L is made L lines above the top visible row, and L moves of one line
        // have brought it there.
        int hitPoints = 0;
        EXPECT_EQ(LineOnBoard(*game, -36.0f + 78.0f * static_cast<float>(turn), hitPoints), Picture(drawn));
        EXPECT_EQ(hitPoints, turn + 1);
        if (turn == 0) boardStart = game->board.brickBoard->LocalPosition().y;
        EXPECT_FLOAT_EQ(game->board.brickBoard->LocalPosition().y, boardStart - 78.0f * static_cast<float>(turn));
        EXPECT_EQ(game->start_plusballcount, turn);
        EXPECT_EQ(game->score_label_classic->Text(), Account::Instance()->score_label_level_key + "  " + std::to_string(turn + 1));
        ClearBoard(*game);
    }
}

}  // namespace
