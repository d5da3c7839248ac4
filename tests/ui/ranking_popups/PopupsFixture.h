#pragma once
// The ranking's popups in the lobby against a scripted ranking server: the exchanges of the flow
// tests, a UI root to make the popups under, the game's texts and a device whose network the test
// switches.

#include <string>
#include <string_view>

#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "tests/services/ranking_flows/FlowFixture.h"

namespace ranking::testing {

class SwitchedDevice final : public device::DeviceFacilities {
public:
    bool online = true;

    device::DeviceLocale Locale() const override { return {"en", "US"}; }
    bool IsInternetReachable() const override { return online; }
    int ApiLevel() const override { return 34; }
    device::ScreenSize Screen() const override { return {}; }
    device::SafeArea GetSafeArea() const override { return {}; }
    bool HasSystemFeature(std::string_view) const override { return false; }
    bool OpenUrl(std::string_view) override { return false; }
    bool OpenMail(std::string_view, std::string_view, std::string_view) override { return false; }
    void Quit() override {}
    void KeepScreenAwake(bool) override {}
    std::string ApplicationId() const override { return "com.varokgames.qelvo"; }
    std::string ApplicationVersion() const override { return "1.0.0"; }
    std::string PlatformName() const override { return "Android"; }
};

class PopupsFixture : public FlowFixture {
protected:
    PopupsFixture() {
        device::SetCurrent(&device);
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        world.LoadScene("Title", [] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
    }
    ~PopupsFixture() override {
        text::SetCurrentLocalization(nullptr);
        device::SetCurrent(nullptr);
    }

    // The object at `path` under `popup`'s card (nullptr when there is none).
    static engine::Object* At(engine::Component* popup, std::string_view path) {
        return popup->GetObject()->Find("Group_Content/Sprite_Background/" + std::string(path));
    }
    // Clicks it the way a finger does: refused when it is hidden, covered or its collider is off.
    static bool ClickAt(engine::Component* popup, std::string_view path) {
        engine::Object* node = At(popup, path);
        return node != nullptr && ui::Click(node->Path());
    }

    SwitchedDevice device;
    text::Localization texts;
};

}  // namespace ranking::testing
