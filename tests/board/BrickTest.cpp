// Bricks on a real board: strikes of every kind, removal and scoring, blasts inside the killing
// hit, colour tiers, turn-change flaps and the hit effect.

#include <string>
#include <vector>

#include "board/effects/VisualEffect.h"
#include "tests/board/PieceFixture.h"

namespace {

// Takes bricks out of pools and drives them on a board: Damage strikes them, Destroy2 removes them
// silently, ChangeBlock grades their colour and TurnChange flips them. Score and blast callbacks
// handed over at take-out record what a strike sets off and in which order. A brick killed by a
// strike is parked in its pool before Damage returns, whereas an unbreakable one counts as dead
// from the start and stays on the board. Clones are reused, so several tests check that nothing
// from an earlier use carries over.
class BrickTest : public PieceFixture {
protected:
    // No test here holds more than two bricks of one of these templates at once, so pools of four
    // leave room.
    BrickTest() {
        for (const char* name : {"Brick0", "Brick1", "Brick3", "Brick_lock_0", "Brick_SBomb", "Brick_HBomb"}) {
            RegisterBrickTemplate(name);
            Pool(kBrickFolder, name, 4);
        }
        RegisterBrickTemplate("Brick_TurnChange", true);
        Pool(kBrickFolder, "Brick_TurnChange", 4);
    }
};

// Each strike is judged by five signs together: the return value, the hit points left, parking,
// the score count and the text. An unbreakable brick shows why one sign is not enough: it has 0
// left, yet is neither parked nor scored.
TEST_F(BrickTest, StrikesOfEveryKind) {
    struct Row {
        const char* what;
        const char* templateName;
        BrickType kind;
        int hp;
        bool reverse;  // turn-change kinds start the other way
        int attack;
        bool percent;
        // The return value expected from Damage. It is false when a closed turn-change brick
        // shrugs off the strike and when the brick is unbreakable.
        bool counted;
        int left;
        bool destroyed;
    };
    // A percent strike takes 40 in a hundred of the hit points, with the loss rounded up: 3 would
    // lose 1.2, loses 2 and keeps 1; 1 would lose 0.4, loses 1 and dies. Other strikes subtract
    // the attack and stop at 0, so 5 - 7 leaves 0. A closed brick ignores 999 but not 9999.
    const Row rows[] = {
        {"overkill", "Brick0", BrickType::Normal, 5, false, 7, false, true, 0, true},
        {"plain hit", "Brick0", BrickType::NormalHp2, 10, false, 3, false, true, 7, false},
        {"thunder on 10", "Brick0", BrickType::Normal, 10, false, 40, true, true, 6, false},
        {"thunder on 3", "Brick0", BrickType::Normal, 3, false, 40, true, true, 1, false},
        {"thunder on 5", "Brick0", BrickType::Normal, 5, false, 40, true, true, 3, false},
        {"thunder on 1", "Brick0", BrickType::Normal, 1, false, 40, true, true, 0, true},
        {"thunder on 100", "Brick0", BrickType::NormalBonus, 100, false, 40, true, true, 60, false},
        {"surround on 2000", "Brick0", BrickType::Normal, 2000, false, 999, false, true, 1001, false},
        {"closed, ball", "Brick_TurnChange", BrickType::TurnChange_Close, 4, false, 3, false, false, 4, false},
        {"closed, surround", "Brick_TurnChange", BrickType::TurnChange_Close, 4, false, 999, false, false, 4, false},
        {"closed, thunder", "Brick_TurnChange", BrickType::TurnChange_Close, 4, false, 40, true, false, 4, false},
        {"closed, line", "Brick_TurnChange", BrickType::TurnChange_Close, 4, false, 9999, false, true, 0, true},
        {"closed by flip, ball", "Brick_TurnChange", BrickType::TurnChange, 4, true, 3, false, false, 4, false},
        {"open, ball", "Brick_TurnChange", BrickType::TurnChange, 4, false, 3, false, true, 1, false},
        {"opened by flip, ball", "Brick_TurnChange", BrickType::TurnChange_Close, 4, true, 3, false, true, 1, false},
        {"unbreakable, line", "Brick_lock_0", BrickType::NMNormal_ND, 50, false, 9999, false, false, 0, false},
        {"unbreakable, ball", "Brick_lock_0", BrickType::NMNormal_ND, 50, false, 1, false, false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int scores = 0;
        // The score callback counts into a local of this pass, and the empty braces stand for no
        // blast callback.
        Brick* brick = TakeBrick(row.templateName, row.kind, row.hp, [&scores](Brick*) { ++scores; }, {}, row.reverse);
        ASSERT_NE(brick, nullptr);

        EXPECT_EQ(brick->Damage(row.attack, row.percent, 1, 0), row.counted);
        EXPECT_EQ(brick->GetHP(), row.left);
        // Parking happens inside Damage, so it can be checked at once without running a frame.
        EXPECT_EQ(IsParked(*brick), row.destroyed);
        EXPECT_EQ(scores, row.destroyed ? 1 : 0);
        // At 0 the text is empty rather than "0", for killed and unbreakable bricks alike.
        EXPECT_EQ(brick->hpText->Text(), row.left == 0 ? "" : std::to_string(row.left));

        // A dead brick takes nothing more and never scores twice.
        if (brick->IsDead()) {
            // The pointer is still usable after a kill because parking keeps the clone.
            // Unbreakable bricks come through here too, since they are dead without being parked.
            EXPECT_FALSE(brick->Damage(9999, false, 1, 0));
            EXPECT_EQ(scores, row.destroyed ? 1 : 0);
        }
        // Survivors and unbreakable bricks are still on the board. Destroy2 takes them off without
        // adding to the score.
        if (!IsParked(*brick)) brick->Destroy2();
    }
}

TEST_F(BrickTest, ReusedCloneOfAnUnbreakableKindCarriesNoHitPoints) {
    // One clone, first used as a normal brick with hit points, then as an unbreakable one.
    RegisterBrickTemplate("Brick_lock_1");
    Pool(kBrickFolder, "Brick_lock_1", 1);
    Brick* first = TakeBrick("Brick_lock_1", BrickType::NMTriangle_LT, 30);
    ASSERT_NE(first, nullptr);
    // Makes sure the first use really set 30, or the zeros expected below would prove nothing.
    EXPECT_EQ(first->maxHP, 30);
    first->Destroy2();

    Brick* second = TakeBrick("Brick_lock_1", BrickType::NMTriangle_LT_ND, 30);
    // The pool holds one clone, so the second brick must be the first one again; only then could
    // old hit points show up.
    ASSERT_EQ(second, first);
    EXPECT_EQ(second->maxHP, 0);
    EXPECT_EQ(second->GetHP(), 0);
    // Dead here means only that there are no hit points. Whether the brick has left the board is a
    // separate question, answered by IsParked below.
    EXPECT_TRUE(second->IsDead());
    EXPECT_EQ(second->hpText->Text(), "");
    EXPECT_FALSE(second->Damage(9999, false, 1, 0));
    EXPECT_FALSE(IsParked(*second));
}

TEST_F(BrickTest, BombBlastRunsInsideTheKillingHitBeforeItsOwnScore) {
    std::vector<std::string> events;
    // Declared ahead of the blast callback, which captures it by reference and reads it only once
    // a strike runs, after the inner bomb has been taken out.
    Brick* inner = nullptr;
    const auto score = [&events](Brick* brick) { events.push_back("score " + brick->GetObject()->name); };
    // The blast strikes the other bomb, which sets off its own blast inside this one.
    const auto blast = [&](Brick* bomb) {
        events.push_back("blast " + bomb->GetObject()->name);
        // The hit points must be gone before the blast starts. Otherwise the bomb's strike on
        // itself would count and could set it off again.
        EXPECT_TRUE(bomb->IsDead());
        // Only the outer bomb strikes the other one, so the nesting ends at two blasts.
        if (bomb != inner) {
            EXPECT_TRUE(inner->Damage(999, false, 1, 0));
        }
        EXPECT_FALSE(bomb->Damage(999, false, 1, 0));  // the bomb itself is struck too and takes nothing
    };
    Brick* outer = TakeBrick("Brick_SBomb", BrickType::SurroundBomb, 2, score, blast);
    inner = TakeBrick("Brick_HBomb", BrickType::HorizontalBomb, 5, score, blast);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    outer->GetObject()->name = "outer";
    inner->GetObject()->name = "inner";

    EXPECT_TRUE(outer->Damage(2, false, 1, 0));

    // Each bomb scores after its own blast has returned. The inner bomb's whole kill happens
    // inside the outer blast, so its score comes before the outer one.
    EXPECT_EQ(events, (std::vector<std::string>{"blast outer", "blast inner", "score inner", "score outer"}));
    EXPECT_TRUE(IsParked(*outer));
    EXPECT_TRUE(IsParked(*inner));
}

TEST_F(BrickTest, SilentRemovalHappensOncePerUse) {
    int calls = 0;
    const auto count = [&calls](Brick*) { ++calls; };
    // The same counter serves as score and blast callback, so 0 means that neither ran, and the
    // kill at the end must add exactly 2, one for each.
    Brick* bomb = TakeBrick("Brick_HBomb", BrickType::HorizontalBomb, 3, count, count);
    ASSERT_NE(bomb, nullptr);

    bomb->Destroy2();
    EXPECT_TRUE(IsParked(*bomb));
    EXPECT_TRUE(bomb->IsDead());
    EXPECT_EQ(calls, 0);  // no blast, no score

    // The bomb is already parked, so a late Destroy or a second Destroy2 must find nothing to do.
    bomb->Destroy(1, 0);
    bomb->Destroy2();
    EXPECT_EQ(calls, 0);

    // The next use starts clean.
    Brick* again = TakeBrick("Brick_HBomb", BrickType::HorizontalBomb, 3, count, count);
    // Leftover state could only show on the same clone, so the test stops here if another one is
    // handed out.
    ASSERT_EQ(again, bomb);
    EXPECT_FALSE(again->IsDead());
    EXPECT_TRUE(again->Damage(3, false, 1, 0));
    EXPECT_EQ(calls, 2);
}

TEST_F(BrickTest, RemovalGivesBackOnlyTheEffectsStillInTheirUse) {
    engine::Templates::Register("Prefab/Effect/hit", [](engine::Object* parent) {
        engine::Object* root = engine::CreateObject("hit", parent);
        root->AddComponent<PooledObject>();
        root->AddComponent<particles::ParticleSystem>();
        root->AddComponent<VisualEffect>();
        return root;
    });
    Pool("Prefab/Effect", "hit", 1);
    // Passes on null when the pool yields nothing, so that the assertion below fails instead of a
    // null pointer being followed.
    const auto takeEffect = [this] {
        engine::Object* clone = ObjectPoolManager::Instance()->GetObject("Prefab/Effect", "hit", {}, true, board);
        return clone != nullptr ? clone->GetComponent<VisualEffect>() : nullptr;
    };
    Brick* first = TakeBrick("Brick0", BrickType::Normal, 5);
    Brick* second = TakeBrick("Brick0", BrickType::Normal, 5);
    ASSERT_TRUE(first && second);

    // The effect ends by itself and is taken out again for the second brick.
    VisualEffect* effect = takeEffect();
    ASSERT_NE(effect, nullptr);
    // This entry is made during the effect's first use. By the time the first brick is removed,
    // the same clone serves the second brick and the entry is out of date.
    first->m_thisturn_useeffect.push_back(effect);
    effect->Destroy();
    // With one clone in the pool both uses have the same address, so the address alone cannot tell
    // whose effect it is.
    ASSERT_EQ(takeEffect(), effect);
    second->m_thisturn_useeffect.push_back(effect);

    // The list is emptied either way, but the running effect belongs to the second brick now and
    // must not be parked.
    first->Destroy2();
    EXPECT_FALSE(IsParked(*effect));
    EXPECT_TRUE(first->m_thisturn_useeffect.empty());

    // This entry belongs to the current use, so here the effect does go back.
    second->ReleaseObj_Effect();
    EXPECT_TRUE(IsParked(*effect));
    EXPECT_TRUE(second->m_thisturn_useeffect.empty());
}

TEST_F(BrickTest, HiddenBrickAndBoardFamilyLook) {
    struct Row {
        bool eleven;
        bool active;
        float bodyScale;
        float particleSize;
        float alpha;
    };
    // The rows pair a shown brick on 11 columns with a hidden one on 9. Hidden does not mean an
    // alpha of 0: it is 3 / 255, about 0.012, for body and text alike.
    for (const Row& row : {Row{true, true, 0.8108f, 0.045f, 1.0f}, Row{false, false, 1.0f, 0.055f, 3.0f / 255.0f}}) {
        SCOPED_TRACE(row.eleven);
        SetElevenColumns(row.eleven);
        Brick* brick = TakeBrick("Brick0", BrickType::Normal, 8, {}, {}, false, row.active);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->GetObject()->ActiveSelf(), row.active);
        EXPECT_EQ(brick->m_scaleobj->LocalScale(), (engine::Vec3{row.bodyScale, row.bodyScale, row.bodyScale}));
        EXPECT_EQ(brick->m_brick_hit->main.startSize, row.particleSize);
        EXPECT_FALSE(brick->m_brick_hit->emission.enabled);
        EXPECT_FLOAT_EQ(brick->rovivOprite->Alpha(), row.alpha);
        EXPECT_FLOAT_EQ(brick->hpText->Alpha(), row.alpha);
        // The number is written even on the hidden brick, so it is ready when the brick is shown.
        EXPECT_EQ(brick->hpText->Text(), "8");
        brick->Destroy2();
    }
}

TEST_F(BrickTest, ColourTierFollowsTheBoardAndStepsDownOneTierPerHit) {
    Brick* brick = TakeBrick("Brick0", BrickType::Normal, 45);
    ASSERT_NE(brick, nullptr);
    // The tier is one more than the number of thresholds reached: 45 reaches 20, 30 and 40 but not
    // 50, which gives 4.
    brick->ChangeBlock(20, 30, 40, 50, 60, 70, 80, 90, true, 0, true);
    EXPECT_EQ(brick->bricksprite_num, 4);
    EXPECT_EQ(brick->rovivOprite->SpriteName(), "brick_4");
    // The reset spreads the thresholds below the tier evenly under BLOCK_4, which is 50. Quarters
    // give 12.5, 25 and 37.5, and halves go to the even neighbour, hence 12, 25 and 38. BLOCK_4
    // and those above keep the values passed in.
    EXPECT_EQ((std::vector<int>{brick->BLOCK_1, brick->BLOCK_2, brick->BLOCK_3, brick->BLOCK_4, brick->BLOCK_5,
                                brick->BLOCK_6, brick->BLOCK_7, brick->BLOCK_8}),
              (std::vector<int>{12, 25, 38, 50, 60, 70, 80, 90}));

    // 45 -> 5 falls through two tiers but the colour moves one step per hit.
    EXPECT_TRUE(brick->Damage(40, false, 1, 0));
    EXPECT_EQ(brick->bricksprite_num, 3);
    EXPECT_EQ(brick->rovivOprite->SpriteName(), "brick_3");
    // Going from 5 to 4 crosses no threshold, yet the colour moves again: both values lie below
    // 12, and the tier is still catching up from 3.
    EXPECT_TRUE(brick->Damage(1, false, 1, 0));
    EXPECT_EQ(brick->bricksprite_num, 2);

    struct Row {
        const char* templateName;
        BrickType kind;
        int hp;
        int tier;
        const char* sprite;  // "" when the sprite keeps its name
    };
    // 85 reaches the seven thresholds from 20 to 80 and lands in tier 8, and the triangle's sprite
    // name gains a "_1". The bomb gets a tier but no tier sprite, and a brick without hit points
    // stays at tier 0.
    const Row rows[] = {
        {"Brick0", BrickType::Normal, 50, 5, "brick_5"},  // a threshold starts the next tier
        {"Brick3", BrickType::Triangle_RB, 85, 8, "brick_8_1"},
        {"Brick_SBomb", BrickType::SurroundBomb, 45, 4, ""},
        {"Brick_lock_0", BrickType::NMNormal_ND, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.templateName);
        Brick* other = TakeBrick(row.templateName, row.kind, row.hp);
        ASSERT_NE(other, nullptr);
        // Cleared first, so that an empty name afterwards proves ChangeBlock left the sprite
        // alone.
        other->rovivOprite->SetSpriteName("");
        other->ChangeBlock(20, 30, 40, 50, 60, 70, 80, 90, true, 0, true);
        EXPECT_EQ(other->bricksprite_num, row.tier);
        EXPECT_EQ(other->rovivOprite->SpriteName(), row.sprite);
    }
}

TEST_F(BrickTest, ResetSpreadsTheLowerThresholdsUnderTheTier) {
    Brick* brick = TakeBrick("Brick1", BrickType::Triangle_LT, 65);
    ASSERT_NE(brick, nullptr);
    // Tier 7 spreads in sixths of BLOCK_6, as tier 6 does.
    brick->ChangeBlock(1, 2, 3, 4, 5, 60, 70, 80, true, 0, true);
    // 65 reaches the six thresholds up to 60 but not 70, hence tier 7.
    EXPECT_EQ(brick->bricksprite_num, 7);
    EXPECT_EQ(brick->rovivOprite->SpriteName(), "brick_7_1");
    EXPECT_EQ((std::vector<int>{brick->BLOCK_1, brick->BLOCK_2, brick->BLOCK_3, brick->BLOCK_4, brick->BLOCK_5,
                                brick->BLOCK_6, brick->BLOCK_7}),
              (std::vector<int>{10, 20, 30, 40, 50, 60, 70}));
    // Tier 8 in sevenths of BLOCK_7: 100/7 = 14.29, 28.57, 42.86, 57.14, 71.43, 85.71.
    brick->remainHP = 120;
    // 120 reaches all eight thresholds, but the tier stops at 8. The 10 to 60 passed in decide
    // nothing in the end, because the spread replaces them.
    brick->ChangeBlock(10, 20, 30, 40, 50, 60, 100, 120, true, 0, false);
    EXPECT_EQ(brick->bricksprite_num, 8);
    EXPECT_EQ(brick->rovivOprite->SpriteName(), "brick_7_1");  // imgchange false keeps the picture
    EXPECT_EQ((std::vector<int>{brick->BLOCK_1, brick->BLOCK_2, brick->BLOCK_3, brick->BLOCK_4, brick->BLOCK_5,
                                brick->BLOCK_6}),
              (std::vector<int>{14, 29, 43, 57, 71, 86}));
}

TEST_F(BrickTest, TurnChangeFlapsAndClips) {
    Brick* opened = TakeBrick("Brick_TurnChange", BrickType::TurnChange_Close, 6, {}, {}, true);
    ASSERT_NE(opened, nullptr);
    // True stands for open. The kind starts closed, and the reverse flag given at take-out turns
    // that round.
    EXPECT_TRUE(opened->changemode);
    EXPECT_TRUE(opened->rovivOprite_option->ActiveSelf());
    // Flap height shows the state: 0.3 when open, 1.03 when closed.
    EXPECT_EQ(opened->BrickTurnChange_part1->LocalScale().y, 0.3f);
    EXPECT_EQ(opened->BrickTurnChange_part2->LocalScale().y, 0.3f);
    EXPECT_EQ(opened->animArray_BrickTurnChange, (std::vector<std::string>{"close", "open"}));
    EXPECT_TRUE(opened->Damage(1, false, 1, 0));

    // Flip without animation: closed at once, and a ball no longer counts.
    Brick* open = TakeBrick("Brick_TurnChange", BrickType::TurnChange, 6);
    ASSERT_NE(open, nullptr);
    open->TurnChange(false);
    EXPECT_FALSE(open->changemode);
    EXPECT_EQ(open->BrickTurnChange_part1->LocalScale().y, 1.03f);
    EXPECT_FALSE(open->Damage(1, false, 1, 0));

    // Flip with animation plays the clip of the new state; a flip whose clip already plays only flips.
    engine::Animation& flaps = *open->_animaton_BrickTurnChange;
    // The flip above left this brick closed, so this one opens it.
    open->TurnChange(true);
    EXPECT_TRUE(flaps.IsPlaying("open"));
    flaps.Play("close");
    // Moves the clip off its start, so that a restart by the next flip would show as a time of 0.
    flaps.Advance(0.1f);
    open->TurnChange(true);
    EXPECT_FALSE(open->changemode);
    EXPECT_TRUE(flaps.IsPlaying("close"));
    EXPECT_FLOAT_EQ(flaps.Time(), 0.1f);

    // Other kinds ignore flips.
    Brick* plain = TakeBrick("Brick0", BrickType::Normal, 6);
    ASSERT_NE(plain, nullptr);
    plain->TurnChange(true);
    EXPECT_FALSE(plain->changemode);
}

TEST_F(BrickTest, HitEffectTakesTheTierColourAndRestarts) {
    Brick* brick = TakeBrick("Brick0", BrickType::Normal, 45);
    ASSERT_NE(brick, nullptr);
    brick->ChangeBlock(20, 30, 40, 50, 60, 70, 80, 90, true, 0, true);

    // Returns whether the clip was started, which is why the second call gives false.
    EXPECT_TRUE(brick->PlayDamageEffect_Ison());
    EXPECT_TRUE(brick->_appearani->IsPlaying("BrickDamage_2"));
    EXPECT_FALSE(brick->PlayDamageEffect_Ison());  // already playing
    // Sets the start colour, here that of tier 4, before Play_brick_hit lets new particles out.
    brick->Set_brick_hit();
    EXPECT_EQ(brick->m_brick_hit->main.startColor, (engine::Color{0.0f, 190.0f / 255.0f, 190.0f / 255.0f, 1.0f}));
    brick->Play_brick_hit();
    // Emission is off on a freshly taken brick, so playing has to switch it on as well as start
    // the system.
    EXPECT_TRUE(brick->m_brick_hit->emission.enabled);
    EXPECT_TRUE(brick->m_brick_hit->IsPlaying());

    // A square bomb keeps its particles' colour.
    Brick* bomb = TakeBrick("Brick_SBomb", BrickType::SurroundBomb, 45);
    ASSERT_NE(bomb, nullptr);
    // Puts the bomb in tier 4 like the brick above, so the white that remains comes from its kind
    // and not from a missing tier.
    bomb->ChangeBlock(20, 30, 40, 50, 60, 70, 80, 90, true, 0, true);
    bomb->Set_brick_hit();
    EXPECT_EQ(bomb->m_brick_hit->main.startColor, engine::Color::White());
}

TEST_F(BrickTest, AppearAndTurnClipsByKindAndShape) {
    Brick* turn = TakeBrick("Brick_TurnChange", BrickType::TurnChange, 3);
    Brick* square = TakeBrick("Brick0", BrickType::Normal, 3);
    Brick* triangle = TakeBrick("Brick3", BrickType::Triangle_RB, 3);
    ASSERT_TRUE(turn && square && triangle);
    turn->StartAppearAni();
    square->StartAppearAni();
    EXPECT_TRUE(turn->_appearani->IsPlaying("blockappear2"));
    EXPECT_TRUE(square->_appearani->IsPlaying("blockappear"));

    // The turn clip waits for a running clip; shape 3 takes the clip of the odd shapes.
    square->StartTurnani();
    EXPECT_TRUE(square->_appearani->IsPlaying("blockappear"));
    // Carries "blockappear" past its end; the waiting turn clip then starts without a second call.
    square->_appearani->Advance(0.6f);
    EXPECT_TRUE(square->_appearani->IsPlaying("appear_block_0_2_4"));
    // Nothing is playing on the triangle, so its turn clip starts at once.
    triangle->StartTurnani();
    EXPECT_TRUE(triangle->_appearani->IsPlaying("appear_block_1_3"));
}

}  // namespace
