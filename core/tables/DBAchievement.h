#pragma once
// One row of the mission table: the target and reward of one step of a normal mission.

#include "core/tables/IDB.h"

class DBAchievement : public IDB {
public:
    DBAchievement(int index, int rewardcarat, int type, int count)
        : Index(index), RewardCarat(rewardcarat), Type(type), Count(count) {}

    int Index;        // the row's key; a mission's next step is the row one higher
    int RewardCarat;  // carats paid when the step is done
    int Type;         // the mission kind's bit value (StageClear 1, StageFail 2, CollectStar 4, ...)
    int Count;        // the target
};
