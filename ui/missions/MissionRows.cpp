/*
 * Turns a mission row's data and the profile into what the panel shows, and a count into a gauge
 * width.
 */
#include "ui/missions/MissionRows.h"

#include "core/tables/MissionSource.h"

std::optional<MissionProgress> ReadMissionProgress(const MissionRow& row, const Account& account) {
    MissionProgress progress;
    progress.count = account.*row.count;
    progress.target = row.target;
    progress.carats = row.carats;
    if (row.tableIndex != nullptr) {
        const MissionSource* table = account.links.missions;
        const std::optional<AchievementRow> step =
            table != nullptr ? table->FindAchievement(account.*row.tableIndex) : std::nullopt;
        if (!step) return std::nullopt;
        progress.target = step->Count;
        progress.carats = step->RewardCarat;
    }
    // The reward flag matters only once success is set; otherwise the state stays at its default,
    // InProgress.
    if (account.*row.success) progress.state = account.*row.reward ? MissionState::Claimed : MissionState::Claimable;
    return progress;
}

int MissionGaugeWidth(int count, int target) {
    if (count <= 0) return 0;
    if (count >= target) return static_cast<int>(kGaugeLength);
    // Here count is above 0 and target above count, so the divisor is never zero; 3 of 10 gives
    // 87.6, cut to 87.
    return static_cast<int>(kGaugeLength / static_cast<float>(target) * static_cast<float>(count));
}
