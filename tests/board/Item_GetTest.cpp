// The picked-up ball marker: its flight to the pick-up line, the wait for the first landed ball, the
// flight on, the fade on arrival and its return to the pool.

#include "tests/board/PieceFixture.h"

namespace {

class Item_GetTest : public PieceFixture {
protected:
    Item_GetTest() {
        RegisterMarkerTemplate();
        Pool(kItemFolder, "Item_Ball_Get", 1);
    }

    // A marker under the board (scale 1, so board and world units agree) at local (0, 0).
    Item_Get* TakeMarker() {
        engine::Object* clone = ObjectPoolManager::Instance()->GetObject(kItemFolder, "Item_Ball_Get", {}, true, board);
        if (clone == nullptr) return nullptr;
        auto* marker = clone->GetComponent<Item_Get>();
        marker->Initialize();
        return marker;
    }
};

TEST_F(Item_GetTest, FliesToTheLineWaitsThenFliesOnAndFades) {
    Item_Get* marker = TakeMarker();
    ASSERT_NE(marker, nullptr);
    engine::Object& object = *marker->GetObject();
    marker->PlayAni(100.0f);
    EXPECT_EQ(marker->_state, 1);

    // Steps of 12.08, 12.16, ... board units.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 12.08f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 12.08f + 12.16f);

    // Told the landing point while still flying: it finishes this flight first.
    marker->FirstBallDown(0.0f, 100.1f);
    engine.RunFrames(6);
    EXPECT_EQ(marker->_state, 1);
    engine.RunFrames(1);
    EXPECT_EQ(marker->_state, 2);
    EXPECT_EQ(object.LocalPosition(), (engine::Vec3{0.0f, 100.0f, 0.0f}));
    engine.RunFrames(1);
    EXPECT_EQ(marker->_state, 3);

    // Then on, with steps growing by 0.001; the fade starts once, near the point.
    int frames = 0;
    while (marker->_state == 3 && frames < 100) {
        engine.RunFrames(1);
        ++frames;
        const float distance = engine::Distance(object.WorldPosition(), marker->targetPosition2);
        EXPECT_EQ(marker->m_TS->IsEnabled(), distance <= Item_Get::kFadeMargin || marker->m_TS->IsEnabled());
    }
    ASSERT_EQ(marker->_state, 4);
    EXPECT_EQ(object.WorldPosition(), (engine::Vec3{0.0f, 100.1f, 0.0f}));
    EXPECT_TRUE(marker->m_TA->IsEnabled());
    EXPECT_TRUE(marker->m_TS->IsEnabled());
    EXPECT_FALSE(IsParked(*marker));
    engine.RunFrames(1);
    EXPECT_TRUE(IsParked(*marker));
    EXPECT_EQ(marker->_state, 0);
}

TEST_F(Item_GetTest, FirstFlightStandsWhileGameTimeStands) {
    Item_Get* marker = TakeMarker();
    ASSERT_NE(marker, nullptr);
    marker->PlayAni(100.0f);
    engine.SetTimeScale(0.0f);
    engine.RunFrames(3);
    EXPECT_EQ(marker->GetObject()->LocalPosition().y, 0.0f);
    engine.SetTimeScale(1.0f);
    engine.RunFrames(1);
    // The step kept growing meanwhile: 12 + 4 x 0.08.
    EXPECT_FLOAT_EQ(marker->GetObject()->LocalPosition().y, 12.0f + 0.08f + 0.08f + 0.08f + 0.08f);
}

TEST_F(Item_GetTest, ReturnFliesAtOnceFromAnyState) {
    Item_Get* marker = TakeMarker();
    ASSERT_NE(marker, nullptr);
    marker->PlayAni(100.0f);
    engine.RunFrames(1);
    marker->PlayReturn(0.0f, 12.08f - 0.05f);
    EXPECT_EQ(marker->_state, 3);
    EXPECT_EQ(marker->_aniplustime2, 0.003f);
    engine.RunFrames(20);
    EXPECT_TRUE(IsParked(*marker));
}

TEST_F(Item_GetTest, ParkedMarkerIgnoresAStaleDrive) {
    Item_Get* marker = TakeMarker();
    ASSERT_NE(marker, nullptr);
    const int firstUse = marker->UseSerial();
    marker->Destroy();
    ASSERT_TRUE(IsParked(*marker));

    marker->PlayReturn(5.0f, 5.0f);
    marker->FirstBallDown(5.0f, 5.0f);
    marker->PlayAni(50.0f);
    EXPECT_EQ(marker->_state, 0);
    EXPECT_FALSE(marker->isfirstballdown);
    EXPECT_FALSE(marker->IsInUse());

    // The next use is told apart from the old one.
    Item_Get* again = TakeMarker();
    ASSERT_EQ(again, marker);
    EXPECT_NE(again->UseSerial(), firstUse);
    EXPECT_TRUE(again->IsInUse());
}

}  // namespace
