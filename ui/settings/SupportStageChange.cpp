#include "ui/settings/SupportStageChange.h"

#include <optional>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"

namespace {

constexpr int kStarsPerStage = 3;
// The CollectStar rows follow the StageClear rows step for step, from this index on.
constexpr int kFirstCollectStarIndex = 2001;
// The last steps of both missions: where stage 12000 leaves them, done and paid.
constexpr int kLastStageClearIndex = 118;
constexpr int kLastCollectStarIndex = 2118;

// The StageClear rows of the mission table in index order: the table's first rows, from 1 up.
std::vector<AchievementRow> StageClearRows(const Account& account) {
    std::vector<AchievementRow> rows;
    if (account.links.missions == nullptr) return rows;
    for (int index = 1;; ++index) {
        const std::optional<AchievementRow> row = account.links.missions->FindAchievement(index);
        if (!row) break;
        if (row->Type == static_cast<int>(AchievementType::StageClear)) rows.push_back(*row);
    }
    return rows;
}

bool HasRow(const Account& account, int index) {
    return account.links.missions != nullptr && account.links.missions->FindAchievement(index).has_value();
}

void ClearMissionFlags(Account& account) {
    account.Achievement_StageClear_Success = false;
    account.Achievement_StageClear_Reward = false;
    account.Achievement_CollectStar_Success = false;
    account.Achievement_CollectStar_Reward = false;
}

}  // namespace

bool SupportStageChange::Apply(Account& account, int n) {
    if (n < 1 || n > Account::GetMaxState()) {
        logging::Warning("SupportStageChange > stage {0} is outside 1..{1}; the progress stays as it is", n,
                         Account::GetMaxState());
        return false;
    }
    // Every stage up to n at three stars, in stage order, and nothing after it.
    std::vector<StageStar> stars;
    stars.reserve(static_cast<std::size_t>(n));
    for (int stage = 1; stage <= n; ++stage) stars.push_back(StageStar{stage, kStarsPerStage});
    account.GetMapStarDataAll() = std::move(stars);
    account.m_allstarcount = StarTotalPlus(0, std::int64_t{n} * kStarsPerStage);
    account.Last_ClearStageNum(n);
    account.m_currentstarcount = 0;

    // The missions count the new progress (as a stage clear counts them), at the step they stand on.
    if (HasRow(account, account.Achievement_StageClear_Index)) account.Achievement_StageClear_Count = n;
    if (HasRow(account, account.Achievement_CollectStar_Index)) account.Achievement_CollectStar_Count = account.m_allstarcount;
    ClearMissionFlags(account);
    const std::vector<AchievementRow> rows = StageClearRows(account);
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (rows[position].Count > n) {
            account.Achievement_StageClear_Index = static_cast<int>(position) + 1;
            account.Achievement_CollectStar_Index = kFirstCollectStarIndex + static_cast<int>(position);
            break;
        }
    }
    if (n == Account::GetMaxState()) {
        account.Achievement_StageClear_Index = kLastStageClearIndex;
        account.Achievement_CollectStar_Index = kLastCollectStarIndex;
        account.Achievement_StageClear_Success = account.Achievement_StageClear_Reward = true;
        account.Achievement_CollectStar_Success = account.Achievement_CollectStar_Reward = true;
    }
    SaveDataUtility::Save(account);
    logging::Info("SupportStageChange > stages 1..{0} cleared with three stars each", n);
    return true;
}
