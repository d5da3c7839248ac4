#include "ui/lobby/HintFinger.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Tween.h"

namespace {

using namespace template_parts;

// Drawn over the stage cells of the map.
constexpr int kFingerDepth = 20;

engine::Object* BuildFinger(engine::Object* parent) {
    engine::Object* root = engine::CreateObject("finger_lobby", parent);
    engine::Object* hand = Child(root, "hand", {16.0f, -56.0f, 0.0f});
    AddSprite(hand, "lobby_finger", 120.0f, 139.0f)->SetDepth(kFingerDepth);
    // The tap: the hand dips towards the cell and back, over and over.
    auto* tap = hand->AddComponent<ui::TweenPosition>();
    tap->from = {16.0f, -56.0f, 0.0f};
    tap->to = {8.0f, -40.0f, 0.0f};
    tap->duration = 0.45f;
    tap->style = ui::PlayStyle::PingPong;
    tap->method = ui::TweenMethod::EaseInOut;
    root->AddComponent<HintFinger>();
    return root;
}

}  // namespace

void HintFinger::RegisterTemplate() { engine::Templates::Register(std::string(kTemplate), BuildFinger); }
