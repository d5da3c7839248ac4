/*
 * Builds and updates the card shown at a stage's end on a panel that the caller owns. Each public
 * function first gets the card through Card, which makes it on first use, and then finds its parts
 * by name, so the object tree is the only state and repeated calls update the same parts. Stars,
 * note and choices may be set in any order, but the panel is activated only by Show.
 */
#include "ui/StageEndBanner.h"

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"

namespace stage_end_banner {
namespace {

using template_parts::AddSprite;
using template_parts::Child;

// Above the game's panels (the bars stand at 10), below the black cover of a scene change (100).
constexpr int kPanelDepth = 90;
constexpr float kWidth = 600.0f;
// The card reaches from 350 to -350 around its centre, and every y below is measured from there.
constexpr float kHeight = 700.0f;
constexpr float kTextWidth = kWidth - 80.0f;
constexpr float kStarSize = 92.0f;
constexpr float kFirstChoiceY = -70.0f;
// Choices go downwards from kFirstChoiceY: three of them stand at -70, -178 and -286.
constexpr float kChoiceStep = 108.0f;
constexpr float kChoiceWidth = 400.0f;

// Font size and y count only when the line is first made; an existing line keeps its place, which
// Arrange may have changed.
ui::Label* Line(engine::Object& card, const char* name, int fontSize, float y) {
    engine::Object* line = card.Find(name);
    if (line == nullptr) {
        line = Child(&card, name, {0.0f, y, 0.0f});
        // Two lines' room, so that a long detail wraps instead of shrinking out of sight.
        card_parts::Text(line, "", fontSize, card_parts::kInk, kTextWidth, static_cast<float>(fontSize) * 2.8f);
    }
    return line->GetComponent<ui::Label>();
}

engine::Object* Card(engine::Object& panel) {
    // The depth is set only together with a newly added ui::Panel; a panel that already has one
    // keeps its own depth.
    if (panel.GetComponent<ui::Panel>() == nullptr) panel.AddComponent<ui::Panel>()->SetDepth(kPanelDepth);
    if (engine::Object* card = panel.Find("Banner")) return card;
    // The dimmed board behind the card takes every touch that misses it.
    engine::Object* backdrop = Child(&panel, "Backdrop");
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, 0.62f});
    backdrop->AddComponent<ui::Collider>();
    engine::Object* card = Child(&panel, "Banner");
    card_parts::Face(card, kWidth, kHeight);
    return card;
}

// The detail and the note move up into the place of the stars when there are none.
void Arrange(engine::Object& card) {
    const engine::Object* stars = card.Find("Stars");
    // With the stars hidden or not made yet the lift is 90, which puts the detail at 170, the
    // height of the star row, and the note at 110. With stars they stand at 80 and 20.
    const float lift = stars != nullptr && stars->ActiveSelf() ? 0.0f : 90.0f;
    if (engine::Object* detail = card.Find("Detail")) detail->SetLocalPosition({0.0f, 80.0f + lift, 0.0f});
    if (engine::Object* note = card.Find("Note")) note->SetLocalPosition({0.0f, 20.0f + lift, 0.0f});
}

}  // namespace

void Show(engine::Object& panel, const std::string& title, const std::string& detail) {
    engine::Object* card = Card(panel);
    Line(*card, "Title", 60, 270.0f)->SetText(title);
    Line(*card, "Detail", 32, 80.0f)->SetText(detail);
    panel.SetActive(true);
}

// A negative count hides the row, while 0 shows three unlit stars. With 2, stars 0 and 1 are lit
// and star 2 is not; 3 or more lights all three.
void SetStars(engine::Object& panel, int stars) {
    engine::Object* card = Card(panel);
    engine::Object* row = card->Find("Stars");
    if (row == nullptr) {
        row = Child(card, "Stars", {0.0f, 170.0f, 0.0f});
        for (int star = 0; star < 3; ++star) {
            // The middle star is at 0 and its neighbours at -108 and 108, a star's width plus a
            // gap of 16.
            engine::Object* one = Child(row, "Star" + std::to_string(star + 1), {(star - 1) * (kStarSize + 16.0f), 0.0f, 0.0f});
            AddSprite(one, "qelvo_ingame_star_off", kStarSize, kStarSize)->SetDepth(2);
        }
    }
    row->SetActive(stars >= 0);
    for (int star = 0; star < 3; ++star) {
        engine::Object* one = row->Find("Star" + std::to_string(star + 1));
        one->GetComponent<ui::Sprite>()->SetSpriteName(star < stars ? "qelvo_ingame_star_on" : "qelvo_ingame_star_off");
    }
    Arrange(*card);
}

void SetNote(engine::Object& panel, const std::string& note) {
    engine::Object* card = Card(panel);
    ui::Label* line = Line(*card, "Note", 28, 20.0f);
    line->SetText(note);
    // An empty note hides its line, so a text from an earlier call does not stay visible.
    line->GetObject()->SetActive(!note.empty());
    Arrange(*card);
}

void SetChoices(engine::Object& panel, const std::vector<Choice>& choices) {
    engine::Object* card = Card(panel);
    // Buttons of earlier calls are hidden and kept for reuse. They are recognised by the prefix,
    // so a choice's name must begin with "Button_" or its button would stay on the card when a
    // later call leaves it out.
    for (int index = 0; index < card->ChildCount(); ++index) {
        engine::Object* child = card->Child(index);
        if (child->name.rfind("Button_", 0) == 0) child->SetActive(false);
    }
    float y = kFirstChoiceY;
    for (const Choice& choice : choices) {
        // Names must differ within one call: a repeated name finds the same button again, and the
        // later choice replaces the earlier one.
        engine::Object* button = card->Find(choice.name);
        if (button == nullptr) {
            button = card_parts::Button(card, choice.name.c_str(), choice.sprite.c_str(), {0.0f, y, 0.0f},
                                        choice.caption.c_str(), kChoiceWidth, [] {});
        }
        button->SetLocalPosition({0.0f, y, 0.0f});
        button->SetActive(true);
        if (ui::Sprite* face = button->GetComponent<ui::Sprite>()) face->SetSpriteName(choice.enabled ? choice.sprite : "button_grey");
        if (engine::Object* label = button->Find("Label")) label->GetComponent<ui::Label>()->SetText(choice.caption);
        ui::Button* click = button->GetComponent<ui::Button>();
        // Without clearing, a reused button would also run the action of the choice it showed
        // before.
        click->onClick.clear();
        if (choice.onClick) click->onClick.push_back(ui::ClickEntry::Call(choice.onClick));
        // A disabled choice stays visible with the grey sprite but takes no presses, although its
        // action is bound.
        click->SetColliderEnabled(choice.enabled);
        y -= kChoiceStep;
    }
}

}  // namespace stage_end_banner
