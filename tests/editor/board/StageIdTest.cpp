// What a designer types as a stage: only stage numbers and the hundred-ball maps pass, and the
// board family follows the stage.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/board/StageId.h"

namespace {

TEST(StageId, OnlyStageNumbersAndHundredBallMapsPass) {
    struct Row {
        std::string typed;
        std::optional<std::string> name;
        // Compared only for rows that pass; refused rows leave it at {}.
        BoardFamily family;
    };
    // Odd stages are played on 9 columns and even ones on 11, but the hundred-ball maps take 11
    // whatever their number, as ball100_1 shows. Spaces around the number are dropped, so " 150 "
    // is named "150".
    const std::vector<Row> rows = {
        {"1", "1", BoardFamily::Nine},
        {" 150 ", "150", BoardFamily::Eleven},
        {"12000", "12000", BoardFamily::Eleven},
        {"151", "151", BoardFamily::Nine},
        {"ball100_1", "ball100_1", BoardFamily::Eleven},
        {"ball100_10", "ball100_10", BoardFamily::Eleven},
        {"0", std::nullopt, {}},
        {"12001", std::nullopt, {}},
        {"012", std::nullopt, {}},
        {"+5", std::nullopt, {}},
        {"-5", std::nullopt, {}},
        {"", std::nullopt, {}},
        {"MapID", std::nullopt, {}},
        {"../1", std::nullopt, {}},
        {"1\r\nDELE x", std::nullopt, {}},
        {"1/2", std::nullopt, {}},
        {"ball100_0", std::nullopt, {}},
        {"ball100_11", std::nullopt, {}},
        {"ball100_", std::nullopt, {}},
        {"99999999999999", std::nullopt, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("\"" + row.typed + "\"");
        const std::optional<StageId> id = StageId::Parse(row.typed);
        // Both sides must agree on whether there is an id; past the continue, *row.name is then
        // sure to hold a value.
        ASSERT_EQ(id.has_value(), row.name.has_value());
        if (!id) continue;
        EXPECT_EQ(id->Name(), *row.name);
        EXPECT_EQ(id->FileName(), *row.name + ".txt");
        EXPECT_EQ(id->Family(), row.family);
    }
    // The second argument lowers the highest stage allowed: 3001 lies within the default limit of
    // 12000 but is refused under 3000.
    EXPECT_FALSE(StageId::Parse("3001", 3000));
}

}  // namespace
