// Items on a real board: the pick-up, the line-strike effects, the four removals and the look of a
// hidden item.

#include "core/sound/SoundManager.h"
#include "tests/board/PieceFixture.h"

namespace {

class ItemTest : public PieceFixture {
protected:
    ItemTest() {
        for (ItemType kind : {ItemType::Ball, ItemType::Spread, ItemType::HorizontalDamage, ItemType::VerticalDamage,
                              ItemType::HoriVerticalDamage}) {
            RegisterItemTemplate(kind);
            Pool(kItemFolder, "Item_" + std::string(ItemTypeName(kind)), 2);
        }
    }
};

TEST_F(ItemTest, ExtraBallIsPickedOnceAndLeavesHalfASecondLater) {
    Item* item = TakeItem(ItemType::Ball);
    ASSERT_NE(item, nullptr);
    engine.RunFrames(1);  // the item begins

    EXPECT_TRUE(item->PlayAni());
    EXPECT_TRUE(item->_animator->IsPlaying("Item_Ball"));
    EXPECT_FALSE(item->PlayAni());
    EXPECT_TRUE(item->m_plusballsound->IsEnabled());
    EXPECT_EQ(item->m_plusballsound->volume, 0.5f);

    engine.RunFrames(29);  // 29/60 s
    EXPECT_FALSE(IsParked(*item));
    engine.RunFrames(2);
    EXPECT_TRUE(IsParked(*item));
    EXPECT_EQ(item->GetItemType(), ItemType::None);
    EXPECT_FALSE(item->isAniPlay());
}

TEST_F(ItemTest, PickUpIsSilentWithSoundEffectsOff) {
    store.SetInt("EffectOn", 0);  // read when the sound manager is made
    ASSERT_FALSE(SoundManager::Instance()->IsEffectOn());
    Item* item = TakeItem(ItemType::Ball);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->m_plusballsound->IsEnabled());

    EXPECT_TRUE(item->PlayAni());
    EXPECT_TRUE(item->_animator->IsPlaying("Item_Ball"));
    EXPECT_EQ(item->m_plusballsound->volume, 0.0f);
}

TEST_F(ItemTest, LineStrikeEffectsUseThreeSlotsPerDirection) {
    Item* cross = TakeItem(ItemType::HoriVerticalDamage);
    ASSERT_NE(cross, nullptr);
    engine::Animation* slots[] = {cross->effect_ItemX_animation.Get(), cross->effect_ItemX_animation_1.Get(),
                                  cross->effect_ItemX_animation_2.Get()};
    for (engine::Animation* slot : slots) {
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->GetObject()->ActiveSelf());  // Initialize hides them
    }
    ASSERT_TRUE(cross->effect_ItemY_animation && cross->effect_ItemY_animation_1 && cross->effect_ItemY_animation_2);

    for (engine::Animation* slot : slots) {
        EXPECT_FALSE(cross->CheckPlayEffect_X());
        EXPECT_TRUE(slot->GetObject()->ActiveSelf());
        EXPECT_TRUE(slot->IsPlaying("Item_X"));
    }
    // A fourth strike while all three play starts nothing.
    slots[0]->Advance(0.1f);
    EXPECT_TRUE(cross->CheckPlayEffect_X());
    EXPECT_FLOAT_EQ(slots[0]->Time(), 0.1f);
    // A slot that finished is used again from the start.
    slots[1]->Advance(1.0f);
    EXPECT_FALSE(cross->CheckPlayEffect_X());
    EXPECT_TRUE(slots[1]->IsPlaying("Item_X"));
    EXPECT_EQ(slots[1]->Time(), 0.0f);

    // The vertical slots are independent of the horizontal ones.
    EXPECT_FALSE(cross->CheckPlayEffect_Y());
    EXPECT_TRUE(cross->effect_ItemY_animation->IsPlaying("Item_Y"));

    // The horizontal item has no vertical effects, and the spread none at all.
    Item* row = TakeItem(ItemType::HorizontalDamage);
    Item* spread = TakeItem(ItemType::Spread);
    ASSERT_TRUE(row && spread);
    EXPECT_TRUE(row->effect_ItemX_animation && !row->effect_ItemY_animation);
    EXPECT_TRUE(!spread->effect_ItemX_animation && !spread->effect_ItemY_animation && !spread->m_plusballsound);
}

TEST_F(ItemTest, RemovalOnTheNextFrameWaitsForGameTime) {
    Item* item = TakeItem(ItemType::VerticalDamage);
    ASSERT_NE(item, nullptr);
    engine.RunFrames(1);

    item->DesTroyAniOneFrame();
    EXPECT_EQ(item->GetItemType(), ItemType::None);
    engine.SetTimeScale(0.0f);
    engine.RunFrames(3);
    EXPECT_FALSE(IsParked(*item));
    engine.SetTimeScale(1.0f);
    engine.RunFrames(1);
    EXPECT_TRUE(IsParked(*item));
}

TEST_F(ItemTest, RemovalAfterTheBackwardAppearClip) {
    Item* item = TakeItem(ItemType::Spread);
    ASSERT_NE(item, nullptr);
    engine.RunFrames(1);

    item->DesTroyAniStart();
    EXPECT_TRUE(item->_appearani->IsPlaying("itemappear2"));
    EXPECT_EQ(item->_appearani->Speed(), -1.0f);
    // The 0.5 s clip runs down to 0.05 s in 27 frames.
    engine.RunFrames(26);
    EXPECT_FALSE(IsParked(*item));
    engine.RunFrames(2);
    EXPECT_TRUE(IsParked(*item));
}

TEST_F(ItemTest, RemovalsFiringTogetherReleaseTheItemOnce) {
    Item* item = TakeItem(ItemType::Ball);
    ASSERT_NE(item, nullptr);
    engine.RunFrames(1);
    item->PlayAni();
    item->DesTroyAniStart();
    item->DesTroyAniOneFrame();
    item->_anitime = 0.49f;  // the pick-up and the one-frame removal both fire in the next frame

    engine.RunFrames(1);
    ASSERT_TRUE(IsParked(*item));
    EXPECT_FALSE(item->isAniPlay());
    EXPECT_FALSE(item->_aniplay_itemdestroy);
    EXPECT_FALSE(item->_aniplay_waitoneframe);

    // A late removal of the parked item, and of the board after its next use, changes nothing.
    item->Destroy2();
    EXPECT_TRUE(IsParked(*item));
    Item* again = TakeItem(ItemType::Ball);
    ASSERT_EQ(again, item);
    engine.RunFrames(40);
    EXPECT_FALSE(IsParked(*again));
    EXPECT_EQ(again->GetItemType(), ItemType::Ball);
}

TEST_F(ItemTest, SilentRemovalSilencesAnExtraBallEvenWhilePicked) {
    Item* item = TakeItem(ItemType::Ball);
    ASSERT_NE(item, nullptr);
    item->PlayAni();
    ASSERT_TRUE(item->m_plusballsound->IsEnabled());
    item->Destroy2();
    EXPECT_TRUE(IsParked(*item));
    EXPECT_FALSE(item->m_plusballsound->IsEnabled());
    EXPECT_EQ(item->m_plusballsound->volume, 0.0f);
}

TEST_F(ItemTest, HiddenItemAndBoardFamilyLook) {
    SetElevenColumns(true);
    Item* hidden = TakeItem(ItemType::Spread, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(hidden->itemSprite->Alpha(), 3.0f / 255.0f);
    EXPECT_EQ(hidden->GetObject()->LocalScale(), (engine::Vec3{0.8108f, 0.8108f, 0.8108f}));

    SetElevenColumns(false);
    Item* shown = TakeItem(ItemType::Spread, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetObject()->ActiveSelf());
    EXPECT_EQ(shown->itemSprite->Alpha(), 1.0f);
    EXPECT_EQ(shown->GetObject()->LocalScale(), engine::Vec3::One());
    shown->StartTurnani();
    EXPECT_TRUE(shown->_animator->IsPlaying("appear_item_ball"));
}

}  // namespace
