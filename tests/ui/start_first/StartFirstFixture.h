#pragma once
// What the tests of the first two scenes share: a device the test describes (locale, network,
// screen, safe area) that records the links it was asked to open and the quits, the game's texts,
// and stand-ins for the scenes these two load.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"

namespace start_first {

class TestDevice : public device::DeviceFacilities {
public:
    device::DeviceLocale locale{"en", "US"};
    bool online = false;
    int apiLevel = 34;
    device::ScreenSize screen{720, 1280};
    device::SafeArea safeArea{0.0f, 0.0f, 720.0f, 1280.0f};

    std::vector<std::string> opened;
    int quits = 0;

    device::DeviceLocale Locale() const override { return locale; }
    bool IsInternetReachable() const override { return online; }
    int ApiLevel() const override { return apiLevel; }
    device::ScreenSize Screen() const override { return screen; }
    device::SafeArea GetSafeArea() const override { return safeArea; }
    bool HasSystemFeature(std::string_view) const override { return false; }
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    bool OpenMail(std::string_view, std::string_view, std::string_view) override { return false; }
    void Quit() override { ++quits; }
    void KeepScreenAwake(bool) override {}
    std::string ApplicationId() const override { return "com.varokgames.qelvo"; }
    std::string ApplicationVersion() const override { return "1.0.0"; }
    std::string PlatformName() const override { return "Android"; }
};

// One engine with the device, the shipped texts, a memory preference store and the settings
// installed.
class StartScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        device::SetCurrent(&device);
        prefs::SetCurrent(&store);
        settings::SetCurrent(&configuration);
        ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
    }
    void TearDown() override {
        text::SetCurrentLocalization(nullptr);
        settings::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
        device::SetCurrent(nullptr);
    }

    // A scene these scenes load but do not own: an empty stand-in.
    void RegisterStandIn(const std::string& name) {
        world->RegisterScene(name, [] { engine::CreateObject("StandIn"); });
    }
    static const std::string& ActiveScene() { return engine::Scenes::ActiveSceneName(); }

    engine::testing::TestEngine world;
    TestDevice device;
    prefs::MemoryPreferenceStore store;
    settings::Settings configuration;
    text::Localization texts;
};

}  // namespace start_first
