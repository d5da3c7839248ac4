/*
 * Moves the profile forward during play: stars per stage, mission progress and pay, shop
 * purchases, product names, label texts and the save to device and cloud. SetMapStarData keeps the
 * star totals in step with the stage list and can pass the new total to UpdateAchievement, which
 * marks missions done. RewardAchievement then pays a done mission and prepares its next round,
 * while the two tab checks report what is still unpaid. Mission changes end in Save, purchases in
 * SaveGoogleData.
 */
#include <array>
#include <cstdint>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/profile/CloudSnapshotGuard.h"
#include "core/profile/SaveDataUtility.h"

namespace {

// The fixed target of the repeatable missions StageFail, StageContinue and UseItem.
constexpr int RepeatTarget = 30;

// Holds references to one mission's fields in Account, so the helpers can take it by value and
// still write straight into the profile.
struct DailyMission {
    bool& success;
    int& count;
    bool& reward;
};

// Here index is the row that FindRow looks up in the mission table; the repeatable missions carry
// it but their helpers never read it.
struct NormalMission {
    bool& success;
    int& index;
    int& count;
    bool& reward;
};

struct ProductName {
    int code;
    const char* english;
    const char* korean;
};

// Code 8 has no entry, so GetProductName answers it with an empty string, as it does any other
// unlisted code.
constexpr std::array<ProductName, 10> productNames{{
    {1, "300 Carat", "300 캐럿"},
    {2, "550 Carat", "550 캐럿"},
    {3, "1200 Carat", "1200 캐럿"},
    {4, "3900 Carat", "3900 캐럿"},
    {5, "7000 Carat", "7000 캐럿"},
    {6, "17000 Carat", "17000 캐럿"},
    {7, "Remove Ads", "광고 제거"},
    {9, "Normal Package", "노멀 패키지"},
    {10, "Special Package", "스폐셜 패키지"},
    {11, "One-Time Limited Package", "1회 한정 패키지"},
}};

struct Package {
    int carats;
    int thunderBalls;
    int plusBalls;
};

// The position is the argument of IncreasePackage: 0 gives 5000 carats with 15 balls of each kind,
// 2 gives 1100 carats with 5 of each.
constexpr std::array<Package, 3> packages{{{5000, 15, 15}, {12000, 35, 35}, {1100, 5, 5}}};

}  // namespace

// The name is pasted into the field names, so a mission works here only if Account has its
// _Success, _Count and _Reward fields spelled the same way.
#define QELVO_DAILY(name) \
    DailyMission { Achievement_Daily_##name##_Success, Achievement_Daily_##name##_Count, Achievement_Daily_##name##_Reward }
#define QELVO_NORMAL(name)                                                                      \
    NormalMission {                                                                             \
        Achievement_##name##_Success, Achievement_##name##_Index, Achievement_##name##_Count, \
            Achievement_##name##_Reward                                                        \
    }

// A stage keeps its best result. The load paths pass false, because UpdateAchievement ends in Save
// and would otherwise run once for each replayed stage.
void Account::SetMapStarData(StageStar data, bool _setachievemt) {
    if (StageStar* entry = GetMapStarData(data.stagename)) {
        // A worse replay leaves here, before the totals and before the mission update.
        if (data.clearstar < entry->clearstar) return;
        // Only the improvement enters the totals: going from 2 stars to 3 adds 1, and an equal
        // result adds 0. The subtraction is done in 64 bits so it can't overflow an int.
        const std::int64_t gained = std::int64_t{data.clearstar} - entry->clearstar;
        m_currentstarcount = StarTotalPlus(m_currentstarcount, gained);
        m_allstarcount = StarTotalPlus(m_allstarcount, gained);
        entry->clearstar = data.clearstar;
    } else {
        if (!mapstars) mapstars.emplace();
        m_currentstarcount = StarTotalPlus(m_currentstarcount, data.clearstar);
        m_allstarcount = StarTotalPlus(m_allstarcount, data.clearstar);
        mapstars->push_back(data);
    }
    if (_setachievemt) UpdateAchievement(false, AchievementDailyType::None, AchievementType::CollectStar);
}

// Only the type that matches isdaily is read; the other argument is ignored. Progress never pays
// anything, it just sets the success flag that RewardAchievement requires.
void Account::UpdateAchievement(bool isdaily, AchievementDailyType _updatetype_daily, AchievementType _updatetype) {
    // The count freezes once the target is met, so a StageStart count stops at 10 however many
    // stages follow.
    const auto countDaily = [](DailyMission mission, int target) {
        if (mission.success) return;
        ++mission.count;
        if (mission.count >= target) mission.success = true;
    };
    // The count is overwritten with the profile's own progress, not incremented, so repeated calls
    // do no harm. Success is only ever set here; payTable judges it anew when it moves to the next
    // row. An index without a row changes nothing.
    const auto followTable = [this](NormalMission mission, int progress) {
        const std::optional<AchievementRow> row = FindRow(mission.index);
        if (!row) return;
        mission.count = progress;
        if (!mission.success && mission.count >= row->Count) mission.success = true;
    };
    // Counting goes on after success, so surplus uses are carried into the next round by
    // payRepeat.
    const auto countRepeat = [](NormalMission mission) {
        ++mission.count;
        if (!mission.success && mission.count >= RepeatTarget) mission.success = true;
    };

    if (isdaily) {
        switch (_updatetype_daily) {
            case AchievementDailyType::StageStart: countDaily(QELVO_DAILY(StageStart), 10); break;
            case AchievementDailyType::ClassicStart: countDaily(QELVO_DAILY(ClassicStart), 1); break;
            case AchievementDailyType::Ball100Start: countDaily(QELVO_DAILY(Ball100Start), 1); break;
            case AchievementDailyType::WatchAD: countDaily(QELVO_DAILY(WatchAD), 5); break;
            default: break;
        }
    } else {
        switch (_updatetype) {
            case AchievementType::StageClear: followTable(QELVO_NORMAL(StageClear), Last_ClearStageNum()); break;
            case AchievementType::CollectStar: followTable(QELVO_NORMAL(CollectStar), m_allstarcount); break;
            case AchievementType::StageFail:
                // Each fail counts two until the target; the count that reaches it counts one.
                if (!Achievement_StageFail_Success) {
                    ++Achievement_StageFail_Count;
                    if (Achievement_StageFail_Count >= RepeatTarget) {
                        Achievement_StageFail_Success = true;
                    } else {
                        ++Achievement_StageFail_Count;
                    }
                }
                break;
            case AchievementType::StageContinue: countRepeat(QELVO_NORMAL(StageContinue)); break;
            case AchievementType::UseItem: countRepeat(QELVO_NORMAL(UseItem)); break;
            default: break;
        }
    }
    Save();
}

// Every helper first requires success without reward, so a call for an unfinished or already paid
// mission pays nothing and only reaches the Save at the end.
void Account::RewardAchievement(bool isdaily, AchievementDailyType _updatetype_daily, AchievementType _updatetype) {
    // Each of the four ordinary daily missions pays 20 carats and adds one to the all-clear count.
    // The all-clear mission passes false so that its own payment isn't counted.
    const auto payDaily = [this](DailyMission mission, int carats, std::string_view event, bool countsForAllClear) {
        if (!mission.success || mission.reward) return;
        m_myqelvo += carats;
        mission.reward = true;
        LogEvent(event);
        if (!countsForAllClear) return;
        ++Achievement_Daily_AllClear_Count;
        // Four is the number of daily missions that pass true below, so a new daily mission that
        // counts must raise it too.
        if (Achievement_Daily_AllClear_Count >= 4) Achievement_Daily_AllClear_Success = true;
    };
    // Pays the current row, then moves to the following one. With a missing current row nothing is
    // paid and the mission stays due.
    const auto payTable = [this](NormalMission mission, std::string_view event) {
        if (!mission.success || mission.reward) return;
        const std::optional<AchievementRow> row = FindRow(mission.index);
        if (!row) return;
        m_myqelvo += row->RewardCarat;
        mission.reward = true;
        LogEvent(event);
        // Past the table's last row the mission stays paid for good.
        const std::optional<AchievementRow> next = FindRow(mission.index + 1);
        if (!next) return;
        ++mission.index;
        mission.reward = false;
        // Progress is kept across rows. If the count is 25 and the next row asks for 20, that row
        // is done at once and can be paid by the next call.
        mission.success = mission.count >= next->Count;
    };
    // One call pays one round of 30 and never sets reward. A count of 65 falls to 35 and stays
    // due, a second call leaves 5 and clears success.
    const auto payRepeat = [this](NormalMission mission, int carats, std::string_view event) {
        if (!mission.success || mission.reward) return;
        m_myqelvo += carats;
        mission.count -= RepeatTarget;
        mission.success = mission.count >= RepeatTarget;
        LogEvent(event);
    };

    if (isdaily) {
        switch (_updatetype_daily) {
            case AchievementDailyType::StageStart:
                payDaily(QELVO_DAILY(StageStart), 20, "Achievement_Daily_StageStart", true);
                break;
            case AchievementDailyType::ClassicStart:
                payDaily(QELVO_DAILY(ClassicStart), 20, "Achievement_Daily_ClassicStart", true);
                break;
            case AchievementDailyType::Ball100Start:
                payDaily(QELVO_DAILY(Ball100Start), 20, "Achievement_Daily_Ball100Start", true);
                break;
            case AchievementDailyType::WatchAD:
                payDaily(QELVO_DAILY(WatchAD), 20, "Achievement_Daily_WatchAD", true);
                break;
            case AchievementDailyType::DailyAllClear:
                payDaily(QELVO_DAILY(AllClear), 200, "Achievement_Daily_DailyAllClear", false);
                break;
            default: break;
        }
    } else {
        switch (_updatetype) {
            case AchievementType::StageClear: payTable(QELVO_NORMAL(StageClear), "Achievement_Normal_StageClear"); break;
            case AchievementType::CollectStar:
                payTable(QELVO_NORMAL(CollectStar), "Achievement_Normal_CollectStar");
                break;
            case AchievementType::StageFail: payRepeat(QELVO_NORMAL(StageFail), 50, "Achievement_Normal_StageFail"); break;
            case AchievementType::StageContinue:
                payRepeat(QELVO_NORMAL(StageContinue), 100, "Achievement_Normal_StageContinue");
                break;
            case AchievementType::UseItem: payRepeat(QELVO_NORMAL(UseItem), 100, "Achievement_Normal_UseItem"); break;
            default: break;
        }
    }
    Save();
}

// True while any daily mission, the all-clear one included, is done but unpaid.
bool Account::Achievement_Tab1_Value_Change() const {
    const auto due = [](bool success, bool reward) { return success && !reward; };
    return due(Achievement_Daily_AllClear_Success, Achievement_Daily_AllClear_Reward) ||
           due(Achievement_Daily_StageStart_Success, Achievement_Daily_StageStart_Reward) ||
           due(Achievement_Daily_ClassicStart_Success, Achievement_Daily_ClassicStart_Reward) ||
           due(Achievement_Daily_Ball100Start_Success, Achievement_Daily_Ball100Start_Reward) ||
           due(Achievement_Daily_WatchAD_Success, Achievement_Daily_WatchAD_Reward);
}

// The same test for the other missions. A table mission paid at its last row keeps reward set and
// so no longer counts as due.
bool Account::Achievement_Tab2_Value_Change() const {
    const auto due = [](bool success, bool reward) { return success && !reward; };
    return due(Achievement_StageClear_Success, Achievement_StageClear_Reward) ||
           due(Achievement_StageFail_Success, Achievement_StageFail_Reward) ||
           due(Achievement_CollectStar_Success, Achievement_CollectStar_Reward) ||
           due(Achievement_StageContinue_Success, Achievement_StageContinue_Reward) ||
           due(Achievement_UseItem_Success, Achievement_UseItem_Reward);
}

#undef QELVO_DAILY
#undef QELVO_NORMAL

// SaveGoogleData stores the profile on the device and then tries the cloud, so the carats must be
// added before it.
void Account::IncreaseCoin(int coin) {
    m_myqelvo += coin;
    m_shopbuyqelvo = true;
    SaveGoogleData();
}

// The argument is a position in the package list, not an amount of carats. A position outside 0 to
// 2 grants nothing, though the profile is still saved.
void Account::IncreasePackage(int coin) {
    if (coin >= 0 && coin < static_cast<int>(packages.size())) {
        const Package& package = packages[static_cast<std::size_t>(coin)];
        m_myqelvo += package.carats;
        m_mythunderballcount += package.thunderBalls;
        m_myplusballcount += package.plusBalls;
        if (coin == 2) m_startpackbuy = true;
        m_shopbuyqelvo = true;
    }
    SaveGoogleData();
}

// Any language other than "KR", or an empty language link, gives the English name.
std::string Account::GetProductName(int _productcode) const {
    const bool korean = links.currentLanguage && links.currentLanguage() == "KR";
    for (const ProductName& product : productNames) {
        if (product.code == _productcode) return korean ? product.korean : product.english;
    }
    return {};
}

// The labels hold the texts of the language current at this call, so a later language change needs
// another call. Without the link they keep what they had.
void Account::Set_LocalLize() {
    if (!links.localize) return;
    score_label_stage_key = links.localize("stage");
    score_label_score_key = links.localize("score");
    score_label_maxscore_key = links.localize("maxscore");
    score_label_level_key = links.localize("level");
    score_label_goversave_key = links.localize("goversave");
    score_label_carat_key = links.localize("Carat");
}

// The device save comes first and doesn't depend on the cloud: a held-back write, an empty
// snapshot or no installed CloudSave each end the work after it. Before a load has decided the
// profile's source, neither is written.
void Account::SaveGoogleData() {
    if (!MayStoreProfile("the save of the profile and its cloud snapshot")) return;
    SaveDataUtility::Save(*this);
    // Until a start has read the saved game, it may hold progress this device never saw.
    if (CloudSnapshotGuard::HoldsBackWrite()) return;
    SaveDataUtility::SaveCloudData(*this);
    const std::string& snapshot = SaveDataUtility::GetSaveData();
    if (snapshot.empty()) return;
    if (CloudSave* cloud = CloudSave::Installed()) cloud->SaveToCloud(snapshot);
}
