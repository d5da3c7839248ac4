/*
 * Holds the checks on received values and the field walks for the two embedded records. A bad date
 * or flag is replaced, not treated as a failed read.
 */
#include "services/ranking/RankingMessages.h"

#include "core/time/DateTime.h"

namespace ranking {

std::int64_t CheckedTicks(std::int64_t ticks) {
    return ticks < 0 || ticks > DateTime::MaxTicks ? kInvalidTicks : ticks;
}

std::int32_t CheckedFlag(std::int32_t flag) {
    // The flag sheet has cells 1..193 and the "no flag" cell 255.
    return (flag >= 1 && flag <= 193) || flag == kUnknownFlag ? flag : kUnknownFlag;
}

// This order is the wire order and must match the reader below.
void FieldWriter::operator()(const RankDataInfo2& row) {
    out.I32(row.Rank);
    out.I32(row.Stage);
    out.I32(row.Star);
    out.I32(row.Flag);
    out.Text(row.NickName);
}

void FieldWriter::operator()(const RankDataInfo& block) { RankDataInfo::Fields(block, *this); }

void FieldReader::operator()(RankDataInfo2& row) {
    row.Rank = in.I32();
    row.Stage = in.I32();
    row.Star = in.I32();
    // Checked only on reading; the writer sends flags unchanged.
    row.Flag = CheckedFlag(in.I32());
    row.NickName = in.Text();
}

void FieldReader::operator()(RankDataInfo& block) { RankDataInfo::Fields(block, *this); }

}  // namespace ranking
