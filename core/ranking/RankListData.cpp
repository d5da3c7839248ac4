/*
 * Converts the server's blocks into rows, parsing each row text as its own JSON object. Convert()
 * runs ReadRows() for both blocks, and that hands each non-empty text to ReadRow(). A row that
 * fails costs only itself: it is logged and the rest go on. The player's own ranks come ready-made
 * from MyRank and do not depend on the rows.
 */
#include "core/ranking/RankListData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace {

// False means a wrong type or a value outside 32 bits. An absent key is a success that leaves
// `field` at its default.
bool ReadInt32Field(const nlohmann::json& object, const char* key, std::int32_t& field) {
    const auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_number_integer()) return false;
    // Tested before the signed read, where a huge unsigned value would wrap: 18446744073709551615
    // would become -1 and pass the range check below.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    field = static_cast<std::int32_t>(value);
    return true;
}

std::vector<RankListRow> ReadRows(const RankListBlock* block, std::string_view blockName) {
    std::vector<RankListRow> rows;
    if (block == nullptr) {
        logging::Warning("RankListData: the answer has no {0} block", blockName);
        return rows;
    }
    for (std::size_t index = 0; index < block->TopRankList.size(); ++index) {
        const std::string& text = block->TopRankList[index];
        if (text.empty()) continue;
        if (auto row = RankListData::ReadRow(text)) {
            rows.push_back(std::move(*row));
        } else {
            // The index is the place in the received list, so it can differ from the place in
            // `rows` once a row was skipped.
            logging::Warning("RankListData: {0} row {1} is unreadable and skipped", blockName, index);
        }
    }
    return rows;
}

}  // namespace

std::optional<RankListRow> RankListData::ReadRow(std::string_view json) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so one test covers both cases.
    const auto object = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) return std::nullopt;
    RankListRow row;
    if (!ReadInt32Field(object, "Rank", row.Rank) || !ReadInt32Field(object, "Stage", row.Stage) ||
        !ReadInt32Field(object, "Star", row.Star) || !ReadInt32Field(object, "Flag", row.Flag)) {
        return std::nullopt;
    }
    if (const auto nickName = object.find("NickName"); nickName != object.end()) {
        if (nickName->is_string()) {
            row.NickName = nickName->get<std::string>();
        } else if (!nickName->is_null()) {
            // A null name counts as absent and stays empty; a null number, by contrast, fails the
            // row.
            return std::nullopt;
        }
    }
    return row;
}

RankLists RankListData::Convert(const RankListBlock* world, const RankListBlock* country) {
    RankLists lists;
    lists.world = ReadRows(world, "world");
    lists.country = ReadRows(country, "country");
    if (world != nullptr && world->MyRank) {
        lists.globalRank = world->MyRank->Rank;
        lists.currentFlag = world->MyRank->Flag;
    }
    if (country != nullptr && country->MyRank) lists.countryRank = country->MyRank->Rank;
    return lists;
}
