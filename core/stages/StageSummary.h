#pragma once
// The stage summaries "map_9/maps" and "map_11/maps": records "Stage,Total,Blank,LineCount" of
// decimal whole numbers, separated by line feeds or blanks (a CR before a line feed is tolerated).
// The build writes them from the stage files, one record per line, with the level editor's rule.

#include <string>
#include <string_view>
#include <vector>

#include "core/stages/MapXML_Score_Schema.h"
#include "core/stages/StateIn.h"

class StageSummary {
public:
    // Rows in file order. A piece that does not split into exactly four fields (a heading, a word,
    // an empty piece) is skipped quietly; a four-field record with a field that is not a whole
    // number is skipped with a log line naming `resourceName`. The read always goes on.
    static std::vector<MapXML_Score_Schema> Parse(std::string_view text, std::string_view resourceName);

    // The row of one stage from its cells as StageFile::Parse gives them: the kind values in file
    // order (top row first, each row left to right) cut into groups of 9 whatever the row width;
    // a group with a brick (kinds 1..25) adds 9 to Total, its other values to Blank and 1 to
    // LineCount; values after the last whole group add nothing.
    static MapXML_Score_Schema RowOfStage(int stage, const std::vector<StateIn>& cells);

    // "Stage,Total,Blank,LineCount" and CR LF.
    static std::string FormatRow(const MapXML_Score_Schema& row);
};
