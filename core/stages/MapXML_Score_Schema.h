#pragma once
// One stage summary row: the bricks and lines of a stage, from which its star thresholds come.

class MapXML_Score_Schema {
public:
    int Stage = 0;      // stage number
    int LineCount = 0;  // groups of 9 cells that hold at least one brick
    int Blank = 0;      // cells of those groups that hold no brick
    int Total = 0;      // all cells of those groups, 9 per group: Total - Blank is the brick count

    MapXML_Score_Schema() = default;
    MapXML_Score_Schema(int stage, int total, int blank, int lineCount)
        : Stage(stage), LineCount(lineCount), Blank(blank), Total(total) {}

    friend bool operator==(const MapXML_Score_Schema&, const MapXML_Score_Schema&) = default;
};
