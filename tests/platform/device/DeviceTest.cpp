// The desktop's device facilities: locale from the environment, links opened without a shell and
// only for web and mail, settings-backed screen answers.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DesktopDevice.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/UrlLauncher.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace device {
namespace {

// Builds a pretend environment. The returned lookup keeps its own copy of the map, so it can
// outlive the argument, and a name that is not in the map gives nullopt, like a variable that is
// not set.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(DeviceLocaleTest, ComesFromTheFirstUsefulLocaleVariable) {
    struct Case {
        std::map<std::string, std::string> environment;
        DeviceLocale expected;
    };
    // LC_ALL and LC_MESSAGES each come before LANG. "C" and "POSIX" name no language, so the
    // search goes on to the next variable. What follows the country is dropped:
    // "ja_JP.eucJP@cjknarrow" gives ja and JP. If nothing usable is found, the answer is English
    // without a country.
    const Case cases[] = {
        {{{"LANG", "ko_KR.UTF-8"}}, {"ko", "KR"}},
        {{{"LANG", "ja_JP.eucJP@cjknarrow"}}, {"ja", "JP"}},
        {{{"LANG", "ar"}}, {"ar", ""}},
        {{{"LC_ALL", "de_AT.UTF-8"}, {"LANG", "ko_KR.UTF-8"}}, {"de", "AT"}},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ko_KR"}}, {"fr", "FR"}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, {"en", ""}},
        {{{"LANG", "not a locale"}}, {"en", ""}},
        {{}, {"en", ""}},
    };
    for (const Case& row : cases) {
        // The failure text shows the first variable in name order; an empty map has no first entry
        // to read, hence the test.
        EXPECT_EQ(LocaleFromEnvironment(Environment(row.environment)), row.expected)
            << (row.environment.empty() ? "(none)" : row.environment.begin()->second);
    }
}

TEST(UrlLauncherTest, AcceptsOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.varokgames.qelvo", true},
        {"HTTP://example.com", true},
        {"mailto:support@varokgames.com?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"mailto:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const Case& row : cases) EXPECT_EQ(IsOpenableUrl(row.url), row.openable) << row.url;
}

TEST(UrlLauncherTest, MailLinksEncodeEveryPartSoThatNoHeaderCanBeAdded) {
    // Left as they are, "&" and "=" would be read as field separators and a newline would begin a
    // new line, so they become %26, %3D and %0A.
    EXPECT_EQ(MailToUrl("support@varokgames.com", "Help & me", "id=7\nline 2"),
              "mailto:support@varokgames.com?subject=Help%20%26%20me&body=id%3D7%0Aline%202");
    // The "?" in the address turns into %3F, so the "cc" stays part of the address instead of
    // becoming a header. An empty subject and body are left out together with their "?".
    EXPECT_EQ(MailToUrl("a@b.c?cc=x@y.z", "", ""), "mailto:a@b.c%3Fcc%3Dx@y.z");
}

TEST(UrlLauncherTest, StartsTheOpenerWithTheLinkAsOneArgumentOnlyOnADesktop) {
    std::vector<std::vector<std::string>> started;
    // Takes the place of the process start, so no browser opens, and reports success. It refers to
    // `started`, which therefore has to outlive both launchers.
    auto record = [&started](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    };
    UrlLauncher desktop(record, Environment({{"DISPLAY", ":0"}}));
    logging::Capture refusals;
    // Shell characters mean nothing without a shell: the link is handed over as it stands.
    EXPECT_TRUE(desktop.Open("https://example.com/?a=1;rm%20x&b=$(id)"));
    // The blanks are the reason here, not the ";", which the link before it also has.
    EXPECT_FALSE(desktop.Open("https://example.com/?a=1; rm -rf"));
    EXPECT_FALSE(desktop.Open("file:///etc/passwd"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/?a=1;rm%20x&b=$(id)"}));

    UrlLauncher headless(record, Environment({}));
    logging::Capture capture;
    // With no display variable set, the opener is not started even for a good link, so the count
    // stays at 1.
    EXPECT_FALSE(headless.Open("https://example.com"));
    EXPECT_EQ(started.size(), 1u);
}

TEST(UrlLauncherTest, LaunchesRealProgramsWithoutAShellAndReportsMissingOnes) {
    EXPECT_TRUE(LaunchDetached({"true"}));
    logging::Capture capture;
    // A program that cannot be started must be reported to the caller even though it would have
    // run detached. The empty list below has no program name at all.
    EXPECT_FALSE(LaunchDetached({"qelvo-no-such-program-anywhere"}));
    EXPECT_FALSE(LaunchDetached({}));
}

TEST(DesktopDeviceTest, AnswersScreenSafeAreaApiLevelAndFeaturesFromSettings) {
    settings::Settings configuration;
    DesktopDevice device(&configuration, UrlLauncher([](const std::vector<std::string>&) { return true; }, Environment({})),
                         Environment({{"LANG", "ko_KR.UTF-8"}}));
    // With nothing set, the device answers with its defaults: API level 34 and a 720 by 1280
    // screen whose safe area is as high as the screen.
    EXPECT_EQ(device.ApiLevel(), 34);
    EXPECT_EQ(device.Screen().width, 720);
    EXPECT_EQ(device.GetSafeArea().height, 1280.0f);
    EXPECT_EQ(device.Locale(), (DeviceLocale{"ko", "KR"}));
    EXPECT_FALSE(device.HasSystemFeature("org.chromium.arc"));

    // The same device must give new answers after these calls, so it reads the settings at each
    // question and keeps no copy. The settings are declared before the device and so outlive it.
    configuration.Set("desktop.apiLevel", 35);
    configuration.Set("desktop.screenWidth", 1080);
    configuration.Set("desktop.screenHeight", 2400);
    configuration.Set("desktop.safeArea.y", 100);
    configuration.Set("desktop.safeArea.height", 2200);
    configuration.Set("desktop.systemFeatures", "android.hardware.touchscreen,org.chromium.arc");
    EXPECT_EQ(device.ApiLevel(), 35);
    EXPECT_EQ(device.Screen().height, 2400);
    EXPECT_EQ(device.GetSafeArea().y, 100.0f);
    EXPECT_EQ(device.GetSafeArea().height, 2200.0f);
    // No width was set for the safe area, so it takes the screen's.
    EXPECT_EQ(device.GetSafeArea().width, 1080.0f);
    EXPECT_TRUE(device.HasSystemFeature("org.chromium.arc"));
    // Names in the comma-separated list are compared whole; the beginning of a name is not a
    // match.
    EXPECT_FALSE(device.HasSystemFeature("org.chromium"));

    // A safe area reaching off the screen, or a screen of no size, falls back instead of stretching.
    logging::Capture capture;
    // With y still at 100 the area would end at 100 + 2400 = 2500, below the 2400 of the screen.
    // The whole area then falls back to the full screen, so y is 0 again although its setting is
    // 100.
    configuration.Set("desktop.safeArea.height", 2400);
    EXPECT_EQ(device.GetSafeArea().y, 0.0f);
    EXPECT_EQ(device.GetSafeArea().height, 2400.0f);
    configuration.Set("desktop.screenWidth", 0);
    EXPECT_EQ(device.Screen().width, 720);
}

TEST(DesktopDeviceTest, MailAndQuitGoThroughTheirHandlers) {
    std::vector<std::string> opened;
    settings::Settings configuration;
    DesktopDevice device(&configuration,
                         UrlLauncher(
                             [&opened](const std::vector<std::string>& arguments) {
                                 // The first argument is the opener and the second the link. `at`
                                 // throws if the link is missing instead of reading past the end.
                                 opened.push_back(arguments.at(1));
                                 return true;
                             },
                             Environment({{"WAYLAND_DISPLAY", "wayland-0"}})));
    EXPECT_TRUE(device.OpenMail("support@varokgames.com", "Qelvo", ""));
    logging::Capture capture;
    // Refused before anything is started, so `opened` still holds only the first link.
    EXPECT_FALSE(device.OpenMail("no address", "", ""));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@varokgames.com?subject=Qelvo"}));

    int quits = 0;
    // The handler only counts, so the test goes on after Quit.
    device.SetQuitHandler([&quits] { ++quits; });
    device.Quit();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace device
