#include "ui/StageEndBanner.h"

#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace stage_end_banner {
namespace {

// Above the game's panels (the bars stand at 10), below the black cover of a scene change (100).
constexpr int kPanelDepth = 90;
constexpr float kWidth = 720.0f;
constexpr float kHeight = 260.0f;

ui::Label* AddLine(engine::Object& parent, const char* name, int fontSize, float y) {
    engine::Object* line = parent.Find(name);
    if (line == nullptr) {
        line = engine::CreateObject(name, &parent);
        line->SetLocalPosition({0.0f, y, 0.0f});
        ui::Label* label = line->AddComponent<ui::Label>();
        label->SetFontSize(fontSize);
        label->SetSize(kWidth - 40.0f, static_cast<float>(fontSize) * 1.4f);
        label->SetOverflow(ui::LabelOverflow::ShrinkContent);
        label->SetEffect(ui::LabelEffect::Outline);
        label->SetEffectColor({0.05f, 0.05f, 0.10f, 1.0f});
        label->SetEffectDistance({2.0f, 2.0f});
        label->SetDepth(2);
    }
    return line->GetComponent<ui::Label>();
}

}  // namespace

void Show(engine::Object& panel, const std::string& title, const std::string& detail) {
    if (panel.GetComponent<ui::Panel>() == nullptr) panel.AddComponent<ui::Panel>()->SetDepth(kPanelDepth);
    engine::Object* banner = panel.Find("Banner");
    if (banner == nullptr) {
        banner = engine::CreateObject("Banner", &panel);
        // A dark band that the board shows through a little: the words stand out on any board.
        ui::Sprite* band = banner->AddComponent<ui::Sprite>();
        band->SetSpriteName("white");
        band->SetSize(kWidth, kHeight);
        band->SetColor({0.05f, 0.06f, 0.12f, 0.88f});
    }
    AddLine(*banner, "Title", 64, 30.0f)->SetText(title);
    AddLine(*banner, "Detail", 30, -60.0f)->SetText(detail);
    panel.SetActive(true);
}

}  // namespace stage_end_banner
