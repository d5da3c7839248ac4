// The sound and notification switches: what each tap stores, what it turns on or off, and what
// the switch then shows.

#include "tests/ui/settings/SettingFixture.h"

namespace {

const std::string kSound = "Group_Content/Sprite_Background/Button_Sound/bgmObj";
const std::string kNotice = "Group_Content/Sprite_Background/Button_Notice/bgmObj";

// A missing node also gives false, so a hidden Btnimg is checked together with a shown img_off,
// which a wrong path would fail. It reads the node's own flag and not whether its parents are
// active.
bool Shown(const GameSettingPanel& panel, const std::string& path) {
    const engine::Object* node = panel.GetObject()->Find(path);
    return node != nullptr && node->ActiveSelf();
}

TEST_F(SettingTest, TheSoundSwitchStoresMusicAndEffectsTogetherAndTellsTheLobby) {
    int lobbyTold = 0;
    GameSettingPanel* panel = OpenPanel();
    panel->onSoundChanged = [&] { ++lobbyTold; };
    SoundManager& sound = *SoundManager::Instance();

    ASSERT_TRUE(Tap(kSound));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
    EXPECT_EQ(store.GetInt("EffectOn", -1), 0);
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_FALSE(sound.IsEffectOn());
    EXPECT_FALSE(Shown(*panel, kSound + "/Btnimg"));
    EXPECT_TRUE(Shown(*panel, kSound + "/img_off"));
    EXPECT_EQ(lobbyTold, 1);

    ASSERT_TRUE(Tap(kSound));
    EXPECT_EQ(store.GetInt("MusicOn", -1), 1);
    EXPECT_EQ(store.GetInt("EffectOn", -1), 1);
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsEffectOn());
    EXPECT_TRUE(Shown(*panel, kSound + "/Btnimg"));
    EXPECT_EQ(lobbyTold, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"Sound_Off", "Sound_On"}));

    // A later opening shows what is stored; the close reports Yes.
    ASSERT_TRUE(Tap(kSound));
    ASSERT_TRUE(Tap("Group_Content/Button_Exit"));
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(reported, std::vector<MessageResult>{MessageResult::Yes});
    // The third tap left the sound off, and the reopened panel has to draw that without another
    // tap.
    panel->Open();
    EXPECT_FALSE(Shown(*panel, kSound + "/Btnimg"));
    EXPECT_TRUE(Shown(*panel, kSound + "/img_off"));
}

TEST_F(SettingTest, TheNotificationSwitchFollowsThePermissionAnswer) {
    struct Case {
        const char* name;
        bool storedOn;
        int answer;            // what the permission request answers at once
        int later;             // 0 none, 1 the granted handler, 2 the denied handler
        bool expectedOn;
        std::vector<std::string> expectedEvents;
    };
    const Case cases[] = {
        {"on: switched off", true, GameSettingPanel::kPermissionGranted, 0, false, {"Alarm_Off"}},
        {"off, granted at once", false, GameSettingPanel::kPermissionGranted, 0, true, {"Alarm_On"}},
        {"off, refused before (no question shown)", false, GameSettingPanel::kPermissionDenied, 0, false, {}},
        {"off, asked, then granted", false, 0, 1, true, {"Alarm_On"}},
        {"off, asked, then denied", false, 0, 2, false, {}},
    };
    GameSettingPanel* panel = OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting state is set on the calendar, past the panel, so the panel is closed and
        // opened again below to draw its switch from it.
        if (c.storedOn) {
            calendar.AlarmOn();
        } else {
            calendar.AlarmOff();
        }
        panel->Close();
        panel->Open();
        ui::StepFrames(1);
        // Drops whatever the setup logged, so the comparison at the end sees only the events of
        // this case's tap and answer.
        events.clear();
        permissionAnswer = c.answer;

        ASSERT_TRUE(Tap(kNotice));
        // The handlers are handed over during the tap, so they can be run only after it.
        if (c.later == 1) grantLater("android.permission.POST_NOTIFICATIONS");
        if (c.later == 2) denyLater("android.permission.POST_NOTIFICATIONS");

        EXPECT_EQ(calendar.IsAlarmOn(), c.expectedOn);
        // In the refused cases this 0 is the one the setup stored with AlarmOff; a refusal must
        // leave it as it is.
        EXPECT_EQ(store.GetInt(GlobalVariables::alarmOnKey, -1), c.expectedOn ? 1 : 0);
        EXPECT_EQ(Shown(*panel, kNotice + "/Btnimg"), c.expectedOn);
        EXPECT_EQ(Shown(*panel, kNotice + "/img_off"), !c.expectedOn);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

}  // namespace
