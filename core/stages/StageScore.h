#pragma once
// The two star thresholds of every stage and its line count, computed once per run from the stage
// summaries "map_9/maps" and "map_11/maps".

#include <map>
#include <string>
#include <vector>

#include "core/stages/MapXML_Score_Schema.h"
#include "core/tables/TextResourceLoader.h"

struct StarThresholds {
    int first = 0;   // a: the first star
    int second = 0;  // b: the second star
    friend bool operator==(const StarThresholds&, const StarThresholds&) = default;
};

class StageScore {
public:
    static constexpr int kStageCount = 12000;
    // Stage numbers above this are the game's special stages with fixed values.
    static constexpr int kSpecialStageFloor = 500000;

    explicit StageScore(TextResourceLoader loader);

    // Reads both summaries and computes the thresholds of stages 1..12000.
    void Initialize();

    // The reading step of Initialize: appends the rows of "map_9/maps", then those of "map_11/maps".
    // Each file is read on its own: a missing one is logged and the other is still read.
    void ReadFile();

    // "a,b". "0,0" before Initialize, for a stage without a summary row and for a stage number
    // outside 1..12000 (logged); "2000,3000" above 500000.
    std::string GetScore(int stagenum) const;

    // LineCount of the stage's first row; 70 above 500000; 0 for a stage without a row (logged).
    int GetStageLine(int stagenum) const;

    // b = floor(per x f) and a = floor(b x 0.66) in single precision, where n = Total - Blank,
    // base = 5 n (n + 1) (0 when n <= 0), per = base / LineCount truncated (0 when LineCount is 0),
    // and f = 1.7 for odd (9-column) stages, 1.5 for even (11-column) ones. A damaged row whose
    // thresholds leave the int range gets the range's end.
    static StarThresholds ComputeThresholds(int stage, const MapXML_Score_Schema& row);

    const std::vector<MapXML_Score_Schema>& Rows() const { return xml_sample1; }

private:
    void ReadSummary(const std::string& resourcePath);

    TextResourceLoader loader;
    std::vector<MapXML_Score_Schema> xml_sample1;
    std::map<int, std::size_t> firstRowOfStage;  // index into xml_sample1
    std::map<int, std::string> m_scoredata;
    std::vector<bool> stageHasRow;  // by stage number 0..12000, filled by Initialize
    bool initialized = false;
};
