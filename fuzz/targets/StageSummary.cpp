// A stage summary file ("map_9/maps").
#include "core/stages/StageSummary.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const MapXML_Score_Schema& row : StageSummary::Parse(fuzz::Text(data, size), "map_9/maps")) {
        StageSummary::FormatRow(row);
    }
    return 0;
}
