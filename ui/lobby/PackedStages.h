#pragma once
// Which stages have a stage file packed with the game: the map shows a stage without one as not
// yet available. Gathered once (a lobby visit) by listing the stage folders, so asking per map cell
// costs a bit test.

#include <vector>

class PackedStages {
public:
    // The stage files under the asset roots: odd stages in "map_9", even ones in "map_11", named by
    // their number.
    static PackedStages Gather();
    // Every stage from 1 to `last` (tests and tools).
    static PackedStages AllUpTo(int last);

    bool Has(int stage) const {
        return stage > 0 && static_cast<std::size_t>(stage) < packed.size() && packed[static_cast<std::size_t>(stage)];
    }
    int Count() const;

private:
    std::vector<bool> packed;
};
