/*
 * Checks how log text is put together and where finished lines go. Placeholders are filled by
 * index from the arguments; a line then goes to the installed sink, or to a Capture while one is
 * in scope.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

TEST(LogFormat, NumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    // D4 pads with zeros to four digits, so 7 becomes 0007. An index without an argument, a name
    // in braces and a lone brace are copied as they stand.
    const Case cases[] = {
        {"ObjectPoolManager.GetObject > CreatePool {0}/{1}", {"Prefab/Unit", "Brick"},
         "ObjectPoolManager.GetObject > CreatePool Prefab/Unit/Brick"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"StageID_{0:D4}", {"7"}, "StageID_0007"},
        {"missing {2} stays", {"a"}, "missing {2} stays"},
        {"braces {x} and { stay", {}, "braces {x} and { stay"},
    };
    for (const auto& c : cases) EXPECT_EQ(logging::FormatIndexed(c.format, c.arguments), c.expected) << c.format;
}

TEST(LogFormat, ArgumentsOfAnyPrintableType) {
    // A bool prints as True, not as the 1 of a C++ stream.
    EXPECT_EQ(logging::Format("{0} {1} {2}", 3, true, std::string("x")), "3 True x");
}

TEST(LogCapture, CollectsLinesAndRestoresTheSink) {
    std::vector<std::string> outer;
    logging::SetSink([&](logging::Level, std::string_view line) { outer.emplace_back(line); });
    {
        // The inner scope matters: the sink set above comes back only when the capture is
        // destroyed.
        logging::Capture capture;
        logging::Warning("SaveDataManager.Save Exception: {0}", "disk full");
        EXPECT_TRUE(capture.Contains("disk full"));
        EXPECT_TRUE(outer.empty());
    }
    logging::Info("after");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

TEST(LogTest, WriteOnceWritesEachLineTheFirstTimeOnly) {
    logging::Capture capture;
    EXPECT_TRUE(logging::WriteOnce(logging::Level::Info, "LogTest: pause reached"));
    EXPECT_FALSE(logging::WriteOnce(logging::Level::Info, "LogTest: pause reached"));
    EXPECT_TRUE(logging::WriteOnce(logging::Level::Warning, "LogTest: shop reached"));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"LogTest: pause reached", "LogTest: shop reached"}));
}
