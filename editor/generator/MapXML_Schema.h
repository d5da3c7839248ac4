#pragma once
// One row of the generator's sample table: how a random stage of one stage number is made.

#include <cstdint>

struct MapXML_Schema {
    std::int32_t Stage = 0;
    std::int32_t LineCount = 0;
    std::int32_t StartHp = 0;  // kept with the row; no result depends on it
    std::int32_t StartHpBonus = 0;
    std::int32_t Blank = 0;
    std::int32_t Default = 0;
    std::int32_t Triangle = 0;
    std::int32_t Item = 0;
    std::int32_t BrickItem = 0;
    std::int32_t DefaultHpBonus = 0;
    std::int32_t DefaultFix = 0;
    std::int32_t TriangleFix = 0;
    std::int32_t Total = 0;

    bool operator==(const MapXML_Schema&) const = default;
};
