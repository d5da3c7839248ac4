#pragma once
// The stage summary "Score.txt": one row "Stage,Total,Blank,LineCount" for every stage number
// whose text is on the level server, counted by the game's own rule so that the editor and the
// game's build agree on every star threshold.

#include <string>
#include <vector>

class LevelServer;

struct StageSummaryBuild {
    bool ok = false;      // false: the listing failed and there is nothing to store
    std::string error;
    std::string text;     // the rows, CR LF after each
    int stagesCounted = 0;
    // Stages listed but left out of the summary, each with why ("7.txt: cannot be fetched: ...").
    std::vector<std::string> leftOut;
};

// One listing, then one fetch per listed stage 1..stageMaximum, in increasing order.
StageSummaryBuild BuildStageSummary(LevelServer& server, int stageMaximum);
