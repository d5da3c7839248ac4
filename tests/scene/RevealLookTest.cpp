// What the player sees of the pieces a line move reveals: once their appear clip has run, they are
// drawn in their full look, like the pieces that were shown from the start.

#include <gtest/gtest.h>

#include <string>

#include "board/templates/UnitTemplates.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

// Both tests here finish in the same helper, which reads alpha and scale from whatever pieces are
// active at that moment. The first plays real turns on committed stages, so the board itself
// decides what gets revealed; the second hides and reveals one brick and one item by hand to look
// inside the clip.
class RevealLookTest : public LineMoveFixture {
protected:
    // Every shown piece of the board: its body (and number) drawn opaque at its own size.
    void ExpectEveryShownPieceInFullLook(const std::string& when) {
        // Walls are searched for Brick components too, since the wall container holds bricks of
        // the unbreakable kinds.
        for (const engine::Ref<engine::Object>* container : {&game->board.brickContainer, &game->board.itemContainer, &game->board.wallContainer}) {
            for (int index = 0; index < (*container)->ChildCount(); ++index) {
                engine::Object* piece = (*container)->Child(index);
                // Hidden pieces are skipped, so a board showing nothing passes without a single
                // check; callers have to prove separately that something was revealed.
                if (!piece->ActiveSelf()) continue;
                SCOPED_TRACE(when + ": " + piece->name + " at " + std::to_string(piece->LocalPosition().x) + ", " +
                             std::to_string(piece->LocalPosition().y));
                if (Brick* brick = piece->GetComponent<Brick>()) {
                    EXPECT_EQ(brick->rovivOprite->Alpha(), 1.0f);
                    if (brick->hpText) {
                        EXPECT_EQ(brick->hpText->Alpha(), 1.0f);
                    }
                    // The comparison is exact, so a clip that stops just short of its last value
                    // fails here.
                    EXPECT_EQ(brick->rovivOprite->GetObject()->LocalScale(), engine::Vec3::One());
                } else if (Item* item = piece->GetComponent<Item>()) {
                    EXPECT_EQ(item->itemSprite->Alpha(), 1.0f);
                    EXPECT_EQ(item->itemSprite->GetObject()->LocalScale(), engine::Vec3::One());
                }
            }
        }
    }
};

TEST_F(RevealLookTest, RevealedPiecesAreDrawnFullyOnceTheirAppearClipHasRun) {
    struct StageCase {
        bool eleven;
        const char* stage;
    };
    // The appear clip, then the landing clip queued after it.
    const int appearFrames =
        static_cast<int>((TemplateClipLengths::BLOCK_APPEAR + TemplateClipLengths::TURN_APPEAR) * 60.0f) + 2;
    for (const StageCase& row : {StageCase{false, "1"}, StageCase{true, "2"}, StageCase{false, "21"}}) {
        SCOPED_TRACE(row.stage);
        Start(row.eleven);
        ASSERT_EQ(Account::Instance()->ReadFile(row.stage), StageReadOutcome::Read);
        // This first run only builds the stage and never moves the board; lines come into view
        // from the turns below.
        RunTurn(row.stage);
        int revealedBricks = 0;
        for (int turn = 1; turn <= 3; ++turn) {
            // Taken before the turn, so bricks created during it are not counted as revealed.
            std::vector<engine::Object*> hidden;
            for (int index = 0; index < game->board.brickContainer->ChildCount(); ++index) {
                if (!game->board.brickContainer->Child(index)->ActiveSelf()) hidden.push_back(game->board.brickContainer->Child(index));
            }
            RunTurn(row.stage);
            world.RunFrames(appearFrames);
            for (engine::Object* piece : hidden) revealedBricks += piece->ActiveSelf() ? 1 : 0;
            ExpectEveryShownPieceInFullLook("turn " + std::to_string(turn));
        }
        // Without this, three turns that reveal nothing would pass on the pieces shown from the
        // start.
        EXPECT_GT(revealedBricks, 0) << "the turns revealed bricks";
    }
}

TEST_F(RevealLookTest, AppearClipFadesInAndBackwardsFadesOut) {
    Start(false);
    // One row with a brick in column 0 and an item in column 8: columns are 78 apart, so x is 22
    // for the brick and 22 + 8 * 78 = 646 for the item.
    PutStage("9", {"1,0,0,0,0,0,0,0,101,"}, {"3,0,0,0,0,0,0,0,1,"});
    RunTurn("9");
    Brick* brick = BrickAt(game->board.brickContainer, 22, -504);
    engine::Object* itemPiece = PieceAt(game->board.itemContainer, 646, -504);
    ASSERT_TRUE(brick != nullptr && itemPiece != nullptr);
    Item* item = itemPiece->GetComponent<Item>();

    // Both pieces are already shown after the turn, so they are hidden first to give the clip a
    // start to run from.
    brick->DisAppear();
    item->DisAppear();
    EXPECT_EQ(brick->rovivOprite->Alpha(), Brick::kHiddenAlpha);
    brick->StartAppearAni();
    item->StartAppearAni();
    world.RunFrames(15);  // a quarter second: halfway
    EXPECT_GT(brick->rovivOprite->Alpha(), 0.3f);
    EXPECT_LT(brick->rovivOprite->Alpha(), 0.7f);
    EXPECT_GT(item->itemSprite->Alpha(), 0.3f);
    EXPECT_LT(item->itemSprite->Alpha(), 0.7f);
    // 15 + 20 = 35 frames, past the 30 of the half-second clip.
    world.RunFrames(20);
    ExpectEveryShownPieceInFullLook("after the appear clip");

    // A hit in the middle of the appear clip still leaves the brick fully shown.
    brick->DisAppear();
    brick->StartAppearAni();
    // The hit lands 5 frames in, while the sprite is still mostly faded.
    world.RunFrames(5);
    brick->PlayDamageEffect_Ison();
    world.RunFrames(30);
    ExpectEveryShownPieceInFullLook("after a hit during the appear clip");

    // The item was at alpha 1 in the check above, so a value under 0.7 can only come from this
    // fade.
    item->DesTroyAniStart();
    world.RunFrames(15);
    EXPECT_LT(item->itemSprite->Alpha(), 0.7f) << "fading out as it goes";
}

}  // namespace
