#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "platform/log/Log.h"

namespace {

using settings::Settings;

Settings::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(Settings, ShippedDefaultsHoldTheDeploymentValuesAndNoSecret) {
    Settings loaded;
    ASSERT_TRUE(loaded.Load(QELVO_ASSETS_DIR "/settings.default.json", "", FakeEnvironment({})));

    EXPECT_EQ(loaded.GetInt("rankingServer.port"), 6000);
    EXPECT_EQ(loaded.GetString("dataTables.textKey").size(), 32u);
    const std::string connectionKey = loaded.GetString("rankingServer.connectionKey");
    ASSERT_EQ(connectionKey.size(), 5u);
    for (char c : connectionKey) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << connectionKey;
    EXPECT_EQ(loaded.GetString("purchaseServer.baseUrl").substr(0, 7), "http://");
    EXPECT_TRUE(loaded.GetString("purchaseServer.baseUrl").ends_with("/request/"));

    const char* required[] = {
        "app.id", "app.version", "store.appUrl", "store.developerUrl", "support.email", "links.consentPolicy",
        "links.privacyPolicyKorean", "links.termsOfServiceKorean", "rankingServer.host", "levelServer.host",
        "levelServer.user", "ads.unitIds.banner", "ads.unitIds.squareBanner", "ads.unitIds.interstitial",
        "ads.unitIds.rewarded", "ads.unitIds.rewardedInterstitial", "ads.unitIds.appOpen",
        "gamesService.leaderboards.1", "gamesService.leaderboards.2", "gamesService.leaderboards.3"};
    for (const char* name : required) EXPECT_FALSE(loaded.GetString(name).empty()) << name;
    for (int type : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15})
        EXPECT_TRUE(loaded.Has("gamesService.achievements." + std::to_string(type))) << type;

    for (const std::string& name : loaded.Names()) EXPECT_FALSE(Settings::IsSecret(name)) << name;
    EXPECT_FALSE(loaded.Has("levelServer.password"));
}

TEST(Settings, UserFileOverridesDefaultsAndEnvironmentOverridesBoth) {
    Settings loaded;
    ASSERT_TRUE(loaded.LoadDefaultsText(R"({"rankingServer": {"host": "10.0.0.1", "port": 6000},
                                            "support": {"email": "a@b.c"}})"));
    ASSERT_TRUE(loaded.LoadUserText(R"({"rankingServer": {"host": "10.0.0.2"}, "extra": {"flag": true}})"));
    loaded.ApplyEnvironment(FakeEnvironment({{"QELVO_RANKINGSERVER_PORT", "7000"}, {"QELVO_SUPPORT", "ignored"}}));

    EXPECT_EQ(loaded.GetString("rankingServer.host"), "10.0.0.2");
    EXPECT_EQ(loaded.GetInt("rankingServer.port"), 7000);
    EXPECT_EQ(loaded.GetString("support.email"), "a@b.c");
    EXPECT_TRUE(loaded.GetBool("extra.flag"));
    EXPECT_FALSE(loaded.Has("support"));
    EXPECT_EQ(Settings::EnvironmentVariable("levelServer.password"), "QELVO_LEVELSERVER_PASSWORD");
}

TEST(Settings, SecretsNeverComeFromTheShippedDefaults) {
    logging::Capture capture;
    Settings loaded;
    ASSERT_TRUE(loaded.LoadDefaultsText(R"({"levelServer": {"host": "h", "password": "4821"}})"));
    EXPECT_FALSE(loaded.Has("levelServer.password"));
    EXPECT_TRUE(capture.Contains("levelServer.password"));
    EXPECT_FALSE(capture.Contains("4821"));

    ASSERT_TRUE(loaded.LoadUserText(R"({"levelServer": {"password": "1357"}})"));
    EXPECT_EQ(loaded.GetString("levelServer.password"), "1357");
    loaded.ApplyEnvironment(FakeEnvironment({{"QELVO_LEVELSERVER_PASSWORD", "2468"}}));
    EXPECT_EQ(loaded.GetString("levelServer.password"), "2468");

    Settings fromEnvironmentOnly;
    fromEnvironmentOnly.ApplyEnvironment(FakeEnvironment({{"QELVO_LEVELSERVER_PASSWORD", "9999"}}));
    EXPECT_EQ(fromEnvironmentOnly.GetInt("levelServer.password"), 9999);
}

TEST(Settings, BadJsonIsLoggedWithoutItsTextAndKeepsWhatWasLoaded) {
    Settings loaded;
    ASSERT_TRUE(loaded.LoadDefaultsText(R"({"rankingServer": {"port": 6000}})"));
    ASSERT_TRUE(loaded.LoadUserText(R"({"rankingServer": {"port": 6001}})"));
    logging::Capture capture;
    const char* bad[] = {R"({"levelServer": {"password": "7777)", "[1, 2]", "", "{\"a\": tru}"};
    for (const char* text : bad) {
        EXPECT_FALSE(loaded.LoadUserText(text, "my.json")) << text;
        EXPECT_FALSE(loaded.LoadDefaultsText(text, "defaults.json")) << text;
    }
    EXPECT_EQ(loaded.GetInt("rankingServer.port"), 6001);
    EXPECT_TRUE(capture.Contains("my.json"));
    EXPECT_FALSE(capture.Contains("7777"));

    EXPECT_FALSE(loaded.LoadUserFile("/nonexistent/settings.json"));
    EXPECT_EQ(loaded.GetInt("rankingServer.port"), 6001);
}

TEST(Settings, TypedReadsConvertOnlyWhatTheyCanReadWhole) {
    Settings loaded;
    ASSERT_TRUE(loaded.LoadDefaultsText(R"({"int": 42, "negative": -3, "big": 5000000000, "real": 1.5,
        "intText": "6000", "realText": "0.25", "word": "abc", "yes": true, "one": 1, "two": 2,
        "falseText": "False", "list": [7, "x"]})"));
    struct IntCase { const char* name; int expected; };
    for (const IntCase& c : {IntCase{"int", 42}, {"negative", -3}, {"big", -1}, {"real", -1}, {"intText", 6000},
                             {"realText", -1}, {"word", -1}, {"yes", -1}, {"missing", -1}, {"list.0", 7}})
        EXPECT_EQ(loaded.GetInt(c.name, -1), c.expected) << c.name;
    EXPECT_EQ(loaded.GetInt64("big"), 5000000000LL);

    struct FloatCase { const char* name; float expected; };
    for (const FloatCase& c : {FloatCase{"real", 1.5f}, {"int", 42.0f}, {"realText", 0.25f}, {"word", -1.0f},
                               {"yes", -1.0f}})
        EXPECT_EQ(loaded.GetFloat(c.name, -1.0f), c.expected) << c.name;

    struct BoolCase { const char* name; bool fallback; bool expected; };
    for (const BoolCase& c : {BoolCase{"yes", false, true}, {"one", false, true}, {"two", true, true},
                              {"two", false, false}, {"falseText", true, false}, {"word", true, true}})
        EXPECT_EQ(loaded.GetBool(c.name, c.fallback), c.expected) << c.name;

    EXPECT_EQ(loaded.GetString("int"), "42");
    EXPECT_EQ(loaded.GetString("list.1"), "x");
    EXPECT_EQ(loaded.GetString("list", "none"), "none");
}

TEST(Settings, SensitiveValuesAreRedactedForTheLog) {
    Settings loaded;
    ASSERT_TRUE(loaded.LoadDefaultsText(R"({"levelServer": {"host": "files.local", "user": "editor"},
        "rankingServer": {"connectionKey": "abcde"}})"));
    ASSERT_TRUE(loaded.LoadUserText(R"({"levelServer": {"password": 4821}})"));

    EXPECT_TRUE(Settings::IsSecret("levelServer.password"));
    EXPECT_FALSE(Settings::IsSecret("rankingServer.connectionKey"));
    EXPECT_TRUE(Settings::IsSensitive("rankingServer.connectionKey"));
    EXPECT_EQ(loaded.DisplayValue("levelServer.password"), "<redacted>");
    EXPECT_EQ(loaded.DisplayValue("levelServer.host"), "files.local");
    EXPECT_EQ(loaded.Redact("ftp://editor:4821@files.local/ key abcde, 4821"),
              "ftp://editor:<redacted>@files.local/ key <redacted>, <redacted>");
}

TEST(Settings, CurrentCanBeReplacedAndRestored) {
    Settings replacement;
    replacement.Set("app.version", "9.9");
    settings::SetCurrent(&replacement);
    EXPECT_EQ(settings::Current().GetString("app.version"), "9.9");
    settings::SetCurrent(nullptr);
    EXPECT_NE(&settings::Current(), &replacement);
}

}  // namespace
