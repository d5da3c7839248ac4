#pragma once
// PanelUtility::CreatePanel<T>(fileName): makes a panel from its template "Prefab/UI/<fileName>"
// under the first UI root, at local scale 1, and opens it. nullptr with no UI root (nothing is
// shown) and for a missing template (the message box says the feature is coming soon).
//
//   engine::Ref<GamePopupPanel> popup;   // the opener's cache: empty again once its scene is gone
//   if (!popup) popup = PanelUtility::CreatePanel<GamePopupPanel>("Panel_GamePopup");
//   if (popup) popup->Open(code);

#include <string>
#include <string_view>

#include "platform/engine/Object.h"

class PanelUtility {
public:
    static constexpr std::string_view kTemplateFolder = "Prefab/UI/";

    template <typename T>
    static T* CreatePanel(const std::string& fileName) {
        engine::Object* made = Instantiate(fileName);
        if (made == nullptr) return nullptr;
        T* panel = made->GetComponent<T>();
        if (panel == nullptr) panel = made->AddComponent<T>();
        panel->Open();
        return panel;
    }

    // The template's clone under the first UI root, or nullptr (with the message box for a
    // missing template).
    static engine::Object* Instantiate(const std::string& fileName);
};
