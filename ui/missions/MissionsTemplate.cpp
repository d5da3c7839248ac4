// The missions panel's tree in UI units (720 x 1280 design): a card of 680 x 1080 with the title at
// its top, the two tabs under it and the chosen tab's five rows below.

#include "ui/missions/MissionsTemplate.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/CardParts.h"
#include "ui/missions/MissionRows.h"

namespace missions_template {
namespace {

using engine::Object;
using namespace template_parts;

constexpr float kCardWidth = 680.0f;
constexpr float kCardHeight = 1080.0f;
constexpr float kTop = kCardHeight / 2.0f;
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 148.0f;
constexpr float kRowStep = 160.0f;
constexpr float kFirstRowY = 215.0f;
constexpr float kClaimWidth = 170.0f;
constexpr float kClaimHeight = 88.0f;
constexpr engine::Color kDoneInk{0.16f, 0.55f, 0.13f, 1.0f};

ui::Label* Text(Object* object, const std::string& text, int size, engine::Color colour, float width, float height,
                int depth) {
    ui::Label* label = card_parts::Text(object, text, size, colour, width, height);
    label->SetDepth(depth);
    return label;
}

// A label that shows `key` in the current language.
ui::Label* KeyText(Object* object, std::string_view key, int size, engine::Color colour, float width, float height,
                   int depth) {
    ui::Label* label = Text(object, "", size, colour, width, height, depth);
    object->AddComponent<ui::LocalizedLabel>()->key = std::string(key);
    return label;
}

ui::Label* WhiteOnButton(Object* object, const std::string& text, int size, float width, float height, int depth) {
    ui::Label* label = Text(object, text, size, engine::Color::White(), width, height, depth);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    return label;
}

// One tab toggle: its face and, under "on" (lowered while another tab is chosen), its icon and
// caption, the cover that dims it while another tab is chosen, and its notice dot.
void TabToggle(Object* card, std::string_view path, float x, const char* icon, engine::Color tint,
               std::string_view caption) {
    Object* toggle = Child(card, std::string(path.substr(path.rfind('/') + 1)), {x, kTop - 160.0f, 0.0f});
    AddSliced(toggle, "panel_row", 300.0f, 100.0f, 2);
    toggle->AddComponent<ui::Collider>();
    toggle->AddComponent<ui::Toggle>()->group = kTabGroup;
    Object* on = Child(toggle, std::string(kTabIconPath));
    AddSprite(Child(on, "icon", {-100.0f, 0.0f, 0.0f}), icon, 58.0f, 58.0f, tint)->SetDepth(3);
    KeyText(Child(on, "Label", {30.0f, 0.0f, 0.0f}), caption, 30, card_parts::kInk, 200.0f, 44.0f, 4)
        ->SetMultiLine(false);
    // Lies over the whole face while "on" sits lowered by 6.
    Object* cover = Child(on, "cover", {0.0f, 6.0f, 0.0f});
    AddSliced(cover, "panel_row", 300.0f, 100.0f, 5)->SetColor({0.93f, 0.89f, 0.80f, 0.6f});
    Object* notice = Child(on, "img_notice", {136.0f, 38.0f, 0.0f});
    AddSprite(notice, "qelvo_mission_notice", 34.0f, 34.0f)->SetDepth(7);
    notice->SetActive(false);
}

// The claim button: the carat and the reward on its face, the grey cover while nothing can be
// claimed (under the reward, which stays readable).
void ClaimButton(Object* row, int carats) {
    Object* claim = Child(row, std::string(kClaimPath), {215.0f, 0.0f, 0.0f});
    AddSliced(claim, "button_green", kClaimWidth, kClaimHeight, 3, 32);
    claim->AddComponent<ui::Collider>()->SetEnabled(false);
    claim->AddComponent<ui::Button>()->pressScale = true;
    Object* cover = Child(claim, "cover");
    AddSliced(cover, "button_grey", kClaimWidth, kClaimHeight, 4, 32);
    AddSprite(Child(claim, "catat", {-46.0f, 0.0f, 0.0f}), "icon_carat", 46.0f, 46.0f)->SetDepth(5);
    WhiteOnButton(Child(claim, "Label", {20.0f, 0.0f, 0.0f}), carats > 0 ? "x" + std::to_string(carats) : "x-", 32,
                  104.0f, 50.0f, 5);
}

void MissionRow(Object* list, int number, const ::MissionRow& mission) {
    const float y = kFirstRowY - static_cast<float>(number - 1) * kRowStep;
    Object* row = Child(list, "Group_" + std::to_string(number), {0.0f, y, 0.0f});
    AddSliced(row, "panel_row", kRowWidth, kRowHeight, 2);

    Object* badge = Child(row, "badge", {-245.0f, 0.0f, 0.0f});
    AddSprite(badge, std::string(mission.badge), 88.0f, 88.0f)->SetDepth(3);
    AddSprite(Child(badge, "icon"), std::string(mission.icon), 52.0f, 52.0f)->SetDepth(4);
    // One line that shrinks to its width, so that long titles keep the row's size of text.
    KeyText(Child(row, "Label_Name", {-40.0f, 32.0f, 0.0f}), mission.nameKey, 30, card_parts::kInk, 304.0f, 42.0f, 4)
        ->SetMultiLine(false);

    Object* gauge = Child(row, "gauge", {-40.0f, -28.0f, 0.0f});
    AddSliced(gauge, "qelvo_mission_gauge_bg", kGaugeLength + 12.0f, 36.0f, 3, 12);
    Object* bar = Child(gauge, "bar", {-kGaugeLength / 2.0f, 0.0f, 0.0f});
    ui::Sprite* fill = AddSliced(bar, "qelvo_mission_gauge_bar", kGaugeLength, 26.0f, 4, 6);
    fill->SetPivot({0.0f, 0.5f});
    bar->SetActive(false);
    WhiteOnButton(Child(gauge, "Label"), "0/" + std::to_string(mission.target), 24, 200.0f, 32.0f, 6);

    ClaimButton(row, mission.carats);

    // Over a claimed row: the row faded, and the claim button under a "done" badge.
    Object* cover = Child(row, std::string(kRowCoverPath));
    AddSliced(cover, "qelvo_mission_cover", kRowWidth, kRowHeight, 8, 32);
    Object* done = Child(cover, "done", {215.0f, 0.0f, 0.0f});
    AddSliced(done, "qelvo_mission_done", kClaimWidth, kClaimHeight, 9, 28);
    AddSprite(Child(done, "stamp", {-50.0f, 0.0f, 0.0f}), "qelvo_mission_stamp", 60.0f, 60.0f)->SetDepth(10);
    KeyText(Child(done, "Label", {24.0f, 0.0f, 0.0f}), "mission_done", 28, kDoneInk, 96.0f, 40.0f, 10)
        ->SetMultiLine(false);
    cover->SetActive(false);
}

void MissionList(Object* content, std::string_view path, const std::array<::MissionRow, 5>& rows) {
    Object* grid = Child(content, std::string(path.substr(path.rfind('/') + 1)));
    Object* list = Child(grid, std::string(kRowsPath));
    for (int number = 1; number <= 5; ++number) MissionRow(list, number, rows[static_cast<std::size_t>(number - 1)]);
}

}  // namespace

Object* Build(Object* parent) {
    Object* root = engine::CreateObject("Panel_dailymission", parent);
    root->AddComponent<ui::Panel>()->SetDepth(kDepth);
    Object* card = card_parts::BuildCard(root, kCardWidth, kCardHeight);
    Object* content = card->Parent();

    KeyText(Child(content, "Title", {0.0f, kTop - 58.0f, 0.0f}), "mission_title", 44, card_parts::kInk, 420.0f, 60.0f,
            3);
    Object* close = Child(content, "Button_Close", {kCardWidth / 2.0f - 40.0f, kTop - 40.0f, 0.0f});
    AddSprite(close, "button_circle_red", 68.0f, 68.0f)->SetDepth(3);
    AddSprite(Child(close, "icon"), "icon_close", 42.0f, 42.0f)->SetDepth(4);
    close->AddComponent<ui::Collider>();
    close->AddComponent<ui::Button>()->pressScale = true;

    TabToggle(card, kTogglePaths[0], -155.0f, "icon_mission", {1.0f, 0.62f, 0.16f, 1.0f}, "mission_tab_daily");
    TabToggle(card, kTogglePaths[1], 155.0f, "icon_star", engine::Color::White(), "mission_tab_achievements");
    AddSprite(Child(card, "line", {0.0f, kTop - 222.0f, 0.0f}), std::string(kDailyUnderline), 610.0f, 8.0f)
        ->SetDepth(3);

    MissionList(content, kGridPaths[0], kDailyRows);
    MissionList(content, kGridPaths[1], kNormalRows);

    root->SetActive(false);
    return root;
}

}  // namespace missions_template
