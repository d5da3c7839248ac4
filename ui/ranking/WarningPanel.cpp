/*
 * Shows a short warning over the current popup by setting a localized text and playing a clip,
 * then closes itself from the frame update when the clip ends.
 */
#include "ui/ranking/WarningPanel.h"

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/LocalizedLabel.h"
#include "services/ranking/RankingMgr.h"

void WarningPanel::OnCreate() {
    Panel::OnCreate();
    engine::Object* toast = GetObject()->Find("Warning");
    engine::Object* label = GetObject()->Find("Warning/Sprite_Background/Label");
    if (toast == nullptr || label == nullptr) {
        logging::Warning("WarningPanel > the template has no Warning/Sprite_Background/Label");
        return;
    }
    warning_ani = toast->GetComponent<engine::Animation>();
    bodytext_local = label->GetComponent<ui::LocalizedLabel>();
}

void WarningPanel::OnFrame() {
    // Without the animation this never closes the panel.
    if (isOpened && warning_ani && !warning_ani->IsPlaying(kClip)) CloseAtOnce();
}

bool WarningPanel::Open(int code) { return OpenWithText(RankingMgr::WarningTextKey(code)); }

// The return value tells only whether the panel newly opened; text and clip are set again either
// way.
bool WarningPanel::OpenWithText(std::string_view textKey) {
    // A warning while the last one still shows plays again over it.
    const bool opened = Panel::Open();
    if (bodytext_local && !textKey.empty()) {
        bodytext_local->key = std::string(textKey);
        // The label has to be refreshed for the new key to show.
        bodytext_local->ReflashLocalize();
    }
    if (warning_ani) {
        warning_ani->GetObject()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        warning_ani->Play(kClip, 0.0f, 1.0f);
    }
    return opened;
}
