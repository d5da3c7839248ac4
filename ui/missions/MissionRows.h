#pragma once
// The ten rows of the missions panel as data: where each mission keeps its state in the profile,
// how full its gauge is and what its claim pays. Row n of a tab is entry n - 1 of its table.
//
// The stage-clear and collect-star missions walk through the mission table: their target and their
// reward are those of the table's row at the mission's current index. The others have a fixed
// target and reward.

#include <array>
#include <optional>
#include <string_view>

#include "core/profile/Account.h"

struct MissionRow {
    std::string_view nameKey;  // the row's title in texts.tsv
    std::string_view icon;     // the white icon on the row's badge
    std::string_view badge;    // the badge's round button
    bool daily;
    AchievementDailyType dailyType;
    AchievementType normalType;
    bool Account::*success;
    int Account::*count;
    bool Account::*reward;
    // The mission table's current row for target and reward; nullptr for the fixed ones below.
    int Account::*tableIndex;
    int target;
    int carats;
    // The reward popup offers to raise the reward by a rewarded video.
    bool doubleOffer;
};

inline constexpr std::array<MissionRow, 5> kDailyRows{{
    {"mission_daily_allclear", "icon_gift", "button_circle_orange", true, AchievementDailyType::DailyAllClear,
     AchievementType::None, &Account::Achievement_Daily_AllClear_Success, &Account::Achievement_Daily_AllClear_Count,
     &Account::Achievement_Daily_AllClear_Reward, nullptr, 4, 200, false},
    {"mission_daily_stagestart", "icon_play", "button_circle_blue", true, AchievementDailyType::StageStart,
     AchievementType::None, &Account::Achievement_Daily_StageStart_Success, &Account::Achievement_Daily_StageStart_Count,
     &Account::Achievement_Daily_StageStart_Reward, nullptr, 10, 20, true},
    {"mission_daily_classicstart", "icon_next", "button_circle_green", true, AchievementDailyType::ClassicStart,
     AchievementType::None, &Account::Achievement_Daily_ClassicStart_Success,
     &Account::Achievement_Daily_ClassicStart_Count, &Account::Achievement_Daily_ClassicStart_Reward, nullptr, 1, 20,
     true},
    {"mission_daily_ball100start", "icon_plus_ball", "button_circle_purple", true, AchievementDailyType::Ball100Start,
     AchievementType::None, &Account::Achievement_Daily_Ball100Start_Success,
     &Account::Achievement_Daily_Ball100Start_Count, &Account::Achievement_Daily_Ball100Start_Reward, nullptr, 1, 20,
     true},
    {"mission_daily_watchad", "icon_ad", "button_circle_red", true, AchievementDailyType::WatchAD, AchievementType::None,
     &Account::Achievement_Daily_WatchAD_Success, &Account::Achievement_Daily_WatchAD_Count,
     &Account::Achievement_Daily_WatchAD_Reward, nullptr, 5, 20, true},
}};

inline constexpr std::array<MissionRow, 5> kNormalRows{{
    {"mission_stageclear", "icon_check", "button_circle_green", false, AchievementDailyType::None,
     AchievementType::StageClear, &Account::Achievement_StageClear_Success, &Account::Achievement_StageClear_Count,
     &Account::Achievement_StageClear_Reward, &Account::Achievement_StageClear_Index, 0, 0, false},
    {"mission_stagefail", "icon_close", "button_circle_red", false, AchievementDailyType::None,
     AchievementType::StageFail, &Account::Achievement_StageFail_Success, &Account::Achievement_StageFail_Count,
     &Account::Achievement_StageFail_Reward, nullptr, 30, 50, false},
    {"mission_collectstar", "icon_star", "button_circle_yellow", false, AchievementDailyType::None,
     AchievementType::CollectStar, &Account::Achievement_CollectStar_Success, &Account::Achievement_CollectStar_Count,
     &Account::Achievement_CollectStar_Reward, &Account::Achievement_CollectStar_Index, 0, 0, false},
    {"mission_stagecontinue", "icon_replay", "button_circle_blue", false, AchievementDailyType::None,
     AchievementType::StageContinue, &Account::Achievement_StageContinue_Success,
     &Account::Achievement_StageContinue_Count, &Account::Achievement_StageContinue_Reward, nullptr, 30, 100, false},
    {"mission_useitem", "icon_thunder", "button_circle_purple", false, AchievementDailyType::None,
     AchievementType::UseItem, &Account::Achievement_UseItem_Success, &Account::Achievement_UseItem_Count,
     &Account::Achievement_UseItem_Reward, nullptr, 30, 100, false},
}};

enum class MissionState { InProgress, Claimable, Claimed };

// What a row shows now.
struct MissionProgress {
    MissionState state = MissionState::InProgress;
    int count = 0;
    int target = 0;
    int carats = 0;
};

// The full gauge, in UI units.
inline constexpr float kGaugeLength = 292.0f;

// The row's progress in `account`; none when its mission table has no row at the current index.
std::optional<MissionProgress> ReadMissionProgress(const MissionRow& row, const Account& account);
// The gauge's width for `count` of `target`: 0 (no gauge) for none, the full length once the target
// is reached, else the reached share of the length, truncated.
int MissionGaugeWidth(int count, int target);
