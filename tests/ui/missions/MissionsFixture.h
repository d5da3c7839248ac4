#pragma once
// The missions panel's world: the game's board under a UI root with the popups' templates and the
// game's texts, a profile in a preference store with a small mission table, and the panel made as
// the lobby makes it. The analytics events the profile and the screens log are kept.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Account.h"
#include "core/tables/MissionSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/missions/AchieveMentPanel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/RewardAds.h"
#include "ui/popups/RewardObj.h"
#include "tests/ui/ScreenCamera.h"

// Stage clears from index 1 (10, 20, 50 stages) and stars from 2001 (30, 60 stars).
class SmallMissionTable : public MissionSource {
public:
    SmallMissionTable() {
        Add(1, 30, AchievementType::StageClear, 10);
        Add(2, 50, AchievementType::StageClear, 20);
        Add(3, 100, AchievementType::StageClear, 50);
        Add(2001, 40, AchievementType::CollectStar, 30);
        Add(2002, 80, AchievementType::CollectStar, 60);
    }
    std::optional<AchievementRow> FindAchievement(int index) const override {
        const auto found = rows.find(index);
        if (found == rows.end()) return std::nullopt;
        return found->second;
    }

private:
    void Add(int index, int carats, AchievementType type, int count) {
        rows[index] = AchievementRow{index, carats, static_cast<int>(type), count};
    }
    std::map<int, AchievementRow> rows;
};

// A rewarded video that pays when the test says so.
class ScriptedVideo : public RewardAds {
public:
    bool CheckRewardAD() const override { return true; }
    void ShowRewardAd(Answer answer, int) override { pending = std::move(answer); }
    bool Check_rewardedInterstitialAd() const override { return false; }
    void ShowRewardedInterstitialAd(Answer) override {}
    bool IsShowingAd() const override { return false; }

    // The video watched to its end: the ad manager counts the daily video mission, raises the reward
    // popup's flag and closes the ad.
    void WatchToTheEnd() {
        Account* account = Account::Instance();
        account->UpdateAchievement(true, AchievementDailyType::WatchAD, AchievementType::None);
        account->m_videoview_rewardobj = true;
        if (pending) pending(AdMgr::ADRewardType::Close);
    }

    Answer pending;
};

class MissionsTest : public ::testing::Test {
protected:
    static constexpr const char* kPanelPath = "UI Root/Panel_dailymission/Group_Content/";

    MissionsTest() {
        prefs::SetCurrent(&store);
        world.Build([] { testsupport::BuildBoardBackdrop(18, 300.0f, 160.0f); });
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        account = Account::Instance();
        account->profileSource = ProfileSource::FirstRun;
        account->links.missions = &table;
        account->links.logEvent = [this](std::string_view name) { events.emplace_back(name); };
        account->Achievement_StageClear_Index = 1;
        account->Achievement_CollectStar_Index = 2001;
        BackButtonHandler::Instance();
        panel = AchieveMentPanel::Create(*engine::FindObject("UI Root"));
        panel->rewardAds = &video;
    }
    ~MissionsTest() override {
        account->links = {};
        text::SetCurrentLocalization(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // Opens as the lobby does and keeps the answers.
    void OpenPanel(int tab = 1) {
        panel->Open(tab);
        panel->SetCallback([this](MessageResult answer) { answers.push_back(answer); });
        ui::StepFrames(1);
    }
    static std::string RowPath(int tab, int row) {
        return std::string(kPanelPath) + (tab == 1 ? "Grid_Item1" : "Grid_Item2") + "/Drag contents/Group_" +
               std::to_string(row);
    }
    // A player's tap on a row's claim button; false when it could not land.
    static bool TapClaim(int tab, int row) { return ui::Click(RowPath(tab, row) + "/Labe_Background"); }
    const AchieveMentPanel_ItemData& Row(int tab, int row) const {
        return (tab == 1 ? panel->DailyList : panel->NormalList)[static_cast<std::size_t>(row - 1)];
    }
    RewardObj* RewardPopup() const { return panel->m_RewardObj.Get(); }
    bool RewardPopupOpen() const { return RewardPopup() != nullptr && RewardPopup()->IsOpened(); }
    std::string RewardTitle() const {
        engine::Object* name = RewardPopupOpen() ? RewardPopup()->GetObject()->Find("Reward/name") : nullptr;
        return name != nullptr ? name->GetComponent<ui::Label>()->Text() : "(no reward popup)";
    }
    bool Logged(std::string_view name) const {
        for (const std::string& event : events) {
            if (event == name) return true;
        }
        return false;
    }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    text::Localization texts;
    SmallMissionTable table;
    ScriptedVideo video;
    Account* account = nullptr;
    AchieveMentPanel* panel = nullptr;
    std::vector<std::string> events;
    std::vector<MessageResult> answers;
};
