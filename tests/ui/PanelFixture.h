#pragma once
// A fresh engine with a scene holding one UI root, the back-key handler, and small panels to open:
// a popup that logs its answers and the focus calls it gets, with an optional played-once tween.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/Panel.h"
#include "ui/framework/PanelManager.h"

namespace panel_testing {

// What a test popup heard, in order: "focus+", "focus-", or the number of an answer.
using Heard = std::vector<std::string>;

class TestPopup : public ResultPanel {
public:
    void OnSetFocus(bool focused) override {
        if (heard != nullptr) heard->push_back(focused ? name + " focus+" : name + " focus-");
    }
    // Presets `preset` and logs each answer as "<name> <number>".
    void Listen(MessageResult preset) {
        SetCallback(
            [this](MessageResult answer) {
                if (heard != nullptr) heard->push_back(name + " " + std::to_string(static_cast<int>(answer)));
            },
            preset);
    }

    std::string name;
    Heard* heard = nullptr;
};

// A panel with the tweened close of the base.
class TestScreen : public Panel {};

struct TweenTime {
    float delay = 0.0f;
    float duration = 0.0f;
};

class PanelFixture {
public:
    PanelFixture() {
        world.LoadScene("Lobby", [this] { MakeRoot(); });
        BackButtonHandler::Instance();
    }

    void MakeRoot() { rootObject = engine::CreateObject("UI Root"); rootObject->AddComponent<ui::UIRoot>(); }

    // A panel of type T under the UI root; with a tween time, a played-once tween on a child that
    // the panel gathers when it is made.
    template <typename T>
    T* Make(const std::string& name, std::vector<TweenTime> tweens = {}) {
        engine::Object* object = engine::CreateObject(name, rootObject);
        object->AddComponent<ui::Panel>();
        for (const TweenTime& time : tweens) {
            auto* tween = engine::CreateObject("Tween", object)->AddComponent<ui::TweenAlpha>();
            tween->from = 0.0f;
            tween->to = 1.0f;
            tween->delay = time.delay;
            tween->duration = time.duration;
            tween->SetEnabled(false);
        }
        return object->AddComponent<T>();
    }

    TestPopup* Popup(const std::string& name, MessageResult preset = MessageResult::Yes) {
        TestPopup* popup = Make<TestPopup>(name);
        popup->name = name;
        popup->heard = &heard;
        popup->Open();
        popup->Listen(preset);
        return popup;
    }

    static PanelManager& Stack() { return *PanelManager::Instance(); }

    engine::testing::TestEngine world;
    engine::Object* rootObject = nullptr;
    Heard heard;
};

}  // namespace panel_testing
