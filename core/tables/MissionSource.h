#pragma once
// Where the profile reads the rows of the mission table: the targets and rewards of the StageClear
// and CollectStar missions. The app hands the loaded table to the profile through this.

#include <optional>

struct AchievementRow {
    int Index = 0;
    int RewardCarat = 0;
    int Type = 0;
    int Count = 0;
};

class MissionSource {
public:
    virtual ~MissionSource() = default;
    // None when the table has no row with that Index.
    virtual std::optional<AchievementRow> FindAchievement(int index) const = 0;
};
