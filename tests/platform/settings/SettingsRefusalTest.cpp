// Settings texts that must be refused whole, with a line naming the file and the place but never a
// value, and texts that are large but sound.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace {

using settings::Settings;

std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += open;
    text += inner;
    for (int level = 0; level < depth; ++level) text += close;
    return text;
}

TEST(SettingsRefusal, BadTextsAreRefusedNamingThePlaceButNeverTheValue) {
    struct Case {
        std::string text;
        std::string place;  // what the log line must name
        std::string value;  // what it must not show
    };
    const Case cases[] = {
        {R"({"desktop": {"apiLevel": 1e400}})", "desktop.apiLevel", "1e400"},
        {R"({"levelServer": {"password": 48213e999}})", "levelServer.password", "48213"},
        {R"({"list": [1, -7e999]})", "list.1", "7e999"},
        {R"({"levelServer": {"password": "7777"x}})", "levelServer.password", "7777"},
        {"{\"a\": " + Nested(50000, "[", "]", "") + "}", "nested deeper", "[["},
        {"{\"k\": " + Nested(50000, "{\"k\": ", "}", "1") + "}", "k.k.k", "{\"k"},
        {"{\"" + std::string(300, 'n') + "\": 1}", "nnnnnnnn", std::string(100, 'n')},
    };
    for (const Case& c : cases) {
        Settings loaded;
        ASSERT_TRUE(loaded.LoadDefaultsText(R"({"rankingServer": {"port": 6000}})"));
        ASSERT_TRUE(loaded.LoadUserText(R"({"rankingServer": {"port": 6001}})"));
        logging::Capture capture;
        EXPECT_FALSE(loaded.LoadUserText(c.text, "my.json")) << c.place;
        EXPECT_FALSE(loaded.LoadDefaultsText(c.text, "defaults.json")) << c.place;
        EXPECT_EQ(loaded.GetInt("rankingServer.port"), 6001) << c.place;
        ASSERT_EQ(capture.Lines().size(), 2u) << c.place;
        EXPECT_TRUE(capture.Contains("my.json")) << c.place;
        EXPECT_TRUE(capture.Contains("defaults.json")) << c.place;
        EXPECT_TRUE(capture.Contains(c.place)) << capture.Lines().front();
        EXPECT_FALSE(capture.Contains(c.value)) << capture.Lines().front();
    }
}

TEST(SettingsRefusal, ManyValuesLoadAndEachKeepsItsPlace) {
    std::string text = R"({"list": [)";
    for (int index = 0; index < 100000; ++index) text += std::to_string(index * 3) + ",";
    text += R"(-1], "deep": )" + Nested(40, R"({"d": )", "}", "true") +
            R"(, "twice": 1, "after": 2, "twice": 3})";

    Settings loaded;
    ASSERT_TRUE(loaded.LoadUserText(text));
    const std::vector<std::string> names = loaded.Names();
    ASSERT_EQ(names.size(), 100001u + 3u);
    EXPECT_EQ(names[99999], "list.99999");
    EXPECT_EQ(loaded.GetInt("list.99999"), 299997);
    EXPECT_EQ(loaded.GetInt("list.100000"), -1);
    EXPECT_TRUE(loaded.GetBool("deep" + Nested(40, ".d", "", "")));
    // A name given twice keeps its first place and takes the later value.
    EXPECT_EQ(names[100002], "twice");
    EXPECT_EQ(names[100003], "after");
    EXPECT_EQ(loaded.GetInt("twice"), 3);
}

TEST(SettingsRefusal, FloatReadsFallBackOnWhatAFloatCannotHold) {
    Settings loaded;
    ASSERT_TRUE(loaded.LoadUserText(R"({"huge": 1e300, "negative": -1e39, "largest": 3.0e38,
                                        "infText": "inf", "nanText": "nan", "bigText": "1e39"})"));
    struct Case {
        const char* name;
        float expected;
    };
    for (const Case& c : {Case{"huge", -1.0f},
                          {"negative", -1.0f},
                          {"largest", 3.0e38f},
                          {"infText", -1.0f},
                          {"nanText", -1.0f},
                          {"bigText", -1.0f}})
        EXPECT_EQ(loaded.GetFloat(c.name, -1.0f), c.expected) << c.name;
}

}  // namespace
