// The hint finger: a player who has cleared nothing sees it over stage 1 of the map 0.2 s after the
// lobby's first frame (its sound following the effect switch); a returning player never does.

#include "core/sound/SoundManager.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/HintFinger.h"
#include "ui/lobby/StageMap.h"

namespace {

TEST_F(LobbyTest, AFreshPlayerSeesTheHintFingerOverTheFirstStage) {
    for (int cleared : {0, 3}) {
        SCOPED_TRACE(cleared == 0 ? "fresh" : "returning");
        Profile().Last_ClearStageNum(cleared);
        TitlePanel* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        world.RunFrames(10);
        EXPECT_EQ(lobby->_fingerobj.Get(), nullptr) << "not before 0.2 s";
        world.RunFrames(10);
        HintFinger* finger = lobby->_fingerobj.Get();
        if (cleared > 0) {
            EXPECT_EQ(finger, nullptr);
            EXPECT_FALSE(lobby->_fingeron);
            continue;
        }
        ASSERT_NE(finger, nullptr);
        EXPECT_TRUE(lobby->_fingeron);
        EXPECT_EQ(finger->GetObject()->Parent(), lobby->stageMap->ScrollPanel());
        EXPECT_EQ(finger->GetObject()->LocalPosition(), lobby->stageMap->FirstStageFingerPosition());
        EXPECT_EQ(finger->volume, SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f);

        // Later frames make no second one.
        world.RunFrames(30);
        EXPECT_EQ(lobby->stageMap->ScrollPanel()->GetComponentsInChildren<HintFinger>().size(), 1u);
    }
}

}  // namespace
