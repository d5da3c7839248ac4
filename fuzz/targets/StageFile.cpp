// A stage file ("map_9/1", downloaded or edited stages later).
#include "core/stages/StageFile.h"

#include "core/stages/StageSummary.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StageFileParse parsed = StageFile::Parse(fuzz::Text(data, size));
    if (!parsed.succeeded) return 0;
    StageSummary::FormatRow(StageSummary::RowOfStage(1, parsed.cells));
    return 0;
}
