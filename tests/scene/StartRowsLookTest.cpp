// What the player sees of the stage's start: the start rows wait unseen above the board and fall
// into it; once they have landed every shown piece is inside the board's picture.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

// Runs a few stages through their opening drop and checks, piece by piece, what the board's
// clipping panel lets through. The test first waits for the board's start flag to rise and looks
// at the pieces still held in the eight start-row lists, then waits for the flag to fall and looks
// at the active pieces in the brick, item and wall containers. Both passes ask the same visibility
// question, expecting no before the landing and yes after it.
class StartRowsLookTest : public GameSceneFixture {
protected:
    // Whether the board picture that holds `piece` lets it show at its centre.
    static bool ShownByItsBoard(const engine::Object& piece) {
        const ui::Panel* panel = nullptr;
        // Climbs from the piece itself to the nearest object carrying both a sprite and a panel; a
        // sprite without a panel does not stop the climb.
        for (const engine::Object* at = &piece; at != nullptr && panel == nullptr; at = at->Parent()) {
            if (at->GetComponent<ui::Sprite>() != nullptr) panel = at->GetComponent<ui::Panel>();
        }
        const engine::Vec3 centre = piece.WorldPosition();
        // Finding no panel, or one that does not clip, also gives false, so only the check after
        // landing proves that a clipping panel was found.
        return panel != nullptr && panel->GetClipping() != ui::Clipping::None && panel->ShowsWorldPoint({centre.x, centre.y});
    }
    static std::vector<engine::Object*> ShownPieces(const Game& game) {
        std::vector<engine::Object*> shown;
        for (const engine::Ref<engine::Object>* container : {&game.board.brickContainer, &game.board.itemContainer, &game.board.wallContainer}) {
            for (int index = 0; index < (*container)->ChildCount(); ++index) {
                if ((*container)->Child(index)->ActiveSelf()) shown.push_back((*container)->Child(index));
            }
        }
        return shown;
    }
};

TEST_F(StartRowsLookTest, StartRowsWaitUnseenAboveTheBoardAndLandInsideIt) {
    // Stage 2 is even, 1 and 21 are odd, so both board families are covered.
    for (const int stage : {1, 2, 21}) {
        SCOPED_TRACE(stage);
        Game* game = Begin(0, stage);
        ASSERT_TRUE(RunUntil([&] { return game->board.m_startblockanditem_start; }));
        int lifted = 0;
        for (const std::vector<Cstartblockanditem>* row :
             {&game->board.m_startblockanditem_1, &game->board.m_startblockanditem_2, &game->board.m_startblockanditem_3,
              &game->board.m_startblockanditem_4, &game->board.m_startblockanditem_5, &game->board.m_startblockanditem_6,
              &game->board.m_startblockanditem_7, &game->board.m_startblockanditem_8}) {
            for (const Cstartblockanditem& record : *row) {
                const engine::Object* piece = record.itemdata.Get();
                // A record with no piece, or whose drop has already ended, has nothing waiting
                // above the board.
                if (piece == nullptr || record.aniend) continue;
                ++lifted;
                EXPECT_FALSE(ShownByItsBoard(*piece)) << piece->name << " shows above the board";
            }
        }
        // Without this count, empty lists would let the loop above pass unchecked.
        EXPECT_GT(lifted, 0) << "the start rows wait to drop in";
        ASSERT_TRUE(RunUntil([&] { return !game->board.m_startblockanditem_start; }));
        for (const engine::Object* piece : ShownPieces(*game)) {
            EXPECT_TRUE(ShownByItsBoard(*piece)) << piece->name << " at " << piece->LocalPosition().y;
        }
        // Ends this stage's state routine before the next pass begins another.
        game->ReleaseObj();
    }
}

}  // namespace
