/*
 * Turns the rows of the two stage summaries into ready-made star threshold texts. Initialize has
 * to run first: it reads the rows into xml_sample1, indexes the first row of each stage in
 * firstRowOfStage and stores one text per stage in m_scoredata. GetScore then only looks a text
 * up, while GetStageLine goes through the index to the row itself. Stage numbers above
 * kSpecialStageFloor bypass all of this and get constants.
 */
#include "core/stages/StageScore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/stages/StageSummary.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kNineColumnSummary = "map_9/maps";
constexpr const char* kElevenColumnSummary = "map_11/maps";
constexpr const char* kSpecialStageScore = "2000,3000";
constexpr int kSpecialStageLines = 70;

// 5 n (n + 1) fits in 64 bits up to this n.
constexpr std::int64_t kLargestExactBricks = 1'358'187'912;

// A damaged row can ask for more than an int holds: its threshold stops at the int's range.
int ToThreshold(float value) {
    // Converting a float outside the int range is undefined behaviour, so the clamp comes before
    // the cast. It works in double because a float cannot hold the largest int exactly.
    const double clamped = std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(clamped);
}

std::string ThresholdText(const StarThresholds& thresholds) {
    return std::to_string(thresholds.first) + "," + std::to_string(thresholds.second);
}

}  // namespace

StageScore::StageScore(TextResourceLoader loader) : loader(std::move(loader)) {}

// With Total 18, Blank 8 and LineCount 2, ten bricks give base 550 and per 275. An odd stage gets
// second = floor(467.5) = 467 and first = floor(308.22) = 308; an even one gets 412 and 271.
StarThresholds StageScore::ComputeThresholds(int stage, const MapXML_Score_Schema& row) {
    // 64-bit so that a damaged row with a huge brick count cannot overflow; beyond the bricks whose
    // base still fits, the base only needs to be too large for any threshold.
    const std::int64_t bricks = static_cast<std::int64_t>(row.Total) - row.Blank;
    const std::int64_t base = bricks <= 0                  ? 0
                              : bricks > kLargestExactBricks ? std::numeric_limits<std::int64_t>::max()
                                                             : 5 * bricks * (bricks + 1);
    const std::int64_t per = row.LineCount == 0 ? 0 : base / row.LineCount;  // truncates toward zero

    const float factor = stage % 2 != 0 ? 1.7f : 1.5f;
    const int second = ToThreshold(std::floor(static_cast<float>(per) * factor));
    // Starts from the already rounded and limited second threshold, so a change to the rounding of
    // second also moves first.
    const int first = ToThreshold(std::floor(static_cast<float>(second) * 0.66f));
    return {first, second};
}

void StageScore::ReadSummary(const std::string& resourcePath) {
    // An unset loader counts as a missing file.
    const auto text = loader ? loader(resourcePath) : std::nullopt;
    if (!text) {
        logging::Warning("Stage summary {0} not found", resourcePath);
        return;
    }
    for (const auto& row : StageSummary::Parse(*text, resourcePath)) {
        const std::size_t index = xml_sample1.size();
        xml_sample1.push_back(row);
        // emplace does not overwrite: a repeated stage stays in xml_sample1, but lookups keep
        // using the earlier row.
        if (!firstRowOfStage.emplace(row.Stage, index).second) {
            logging::Warning("Stage summary {0}: stage {1} has a second row; the first one is kept", resourcePath,
                             row.Stage);
        }
    }
}

// The order decides which row wins when both files name a stage: the nine-column one. Nothing is
// cleared here, so a second call on its own appends the rows again.
void StageScore::ReadFile() {
    ReadSummary(kNineColumnSummary);
    ReadSummary(kElevenColumnSummary);
}

void StageScore::Initialize() {
    xml_sample1.clear();
    firstRowOfStage.clear();
    ReadFile();

    m_scoredata.clear();
    // One slot more than there are stages, so that a stage number is its own index; slot 0 stays
    // false.
    stageHasRow.assign(kStageCount + 1, false);
    int missing = 0;
    int firstMissing = 0;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const auto found = firstRowOfStage.find(stage);
        if (found == firstRowOfStage.end()) {
            if (missing++ == 0) firstMissing = stage;
            m_scoredata.emplace_hint(m_scoredata.end(), stage, "0,0");
            continue;
        }
        stageHasRow[stage] = true;
        m_scoredata.emplace_hint(m_scoredata.end(), stage,
                                 ThresholdText(ComputeThresholds(stage, xml_sample1[found->second])));
    }
    if (missing > 0) {
        logging::Warning("Stage summaries have no row for {0} of {1} stages (the first is {2}); they get 0,0", missing,
                         kStageCount, firstMissing);
    }
    initialized = true;
}

std::string StageScore::GetScore(int stagenum) const {
    if (stagenum > kSpecialStageFloor) return kSpecialStageScore;
    if (!initialized) return "0,0";
    const auto found = m_scoredata.find(stagenum);
    if (found == m_scoredata.end()) {
        logging::Warning("StageScore: stage {0} has no thresholds; it gets 0,0", stagenum);
        return "0,0";
    }
    // The keys of m_scoredata are exactly 1 to kStageCount, so a stage found there is a valid
    // index.
    if (!stageHasRow[stagenum]) logging::Warning("StageScore: stage {0} has no summary row; it gets 0,0", stagenum);
    return found->second;
}

// Works on the rows as read, so it also answers for a stage between kStageCount and the special
// floor that has a row.
int StageScore::GetStageLine(int stagenum) const {
    if (stagenum > kSpecialStageFloor) return kSpecialStageLines;
    const auto found = firstRowOfStage.find(stagenum);
    if (found == firstRowOfStage.end()) {
        logging::Warning("StageScore: stage {0} has no summary row; its line count is 0", stagenum);
        return 0;
    }
    return xml_sample1[found->second].LineCount;
}
