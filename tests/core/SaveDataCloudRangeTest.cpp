// Numbers in the cloud snapshot that a field cannot hold make the snapshot refused, like a key of
// the wrong type: an unsigned 64-bit value must not wrap to a negative one.
#include <gtest/gtest.h>

#include "core/profile/SaveData_Cloud.h"
#include "platform/log/Log.h"

namespace {

TEST(SaveDataCloudRange, NumbersOutsideAFieldsRangeAreRefusedWhole) {
    const char* refused[] = {
        R"({"level":18446744073709551615})",
        R"({"level":9223372036854775808})",
        R"({"level":2147483648})",
        R"({"level":-2147483649})",
        R"({"purchasingList":[7,18446744073709551615]})",
        R"({"mapstars":[{"stagename":1,"clearstar":9223372036854775809}]})",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        logging::Capture capture;
        EXPECT_FALSE(SaveData_Cloud::FromJson(text).has_value());
        EXPECT_TRUE(capture.Contains("has the wrong type"));
    }
}

TEST(SaveDataCloudRange, TheEdgesOfTheRangeRead) {
    const std::optional<SaveData_Cloud> snapshot = SaveData_Cloud::FromJson(
        R"({"level":2147483647,"qelvoCounts":-2147483648,"purchasingList":[0,2147483647]})");
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->level, 2147483647);
    EXPECT_EQ(snapshot->qelvoCounts, -2147483648);
    EXPECT_EQ(snapshot->purchasingList, (std::vector<int>{0, 2147483647}));
}

}  // namespace
