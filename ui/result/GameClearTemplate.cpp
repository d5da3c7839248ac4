/*
 * Builds the object tree of the result screen in code, from the backdrop and card to the ribbons,
 * stars, rank summary, scores, gauges and buttons. Register stores a function under the screen's
 * template path, and each run of it calls Build, which makes a new tree and adds GameClearPanel to
 * its root at the end. Small helpers make the repeated pieces, and Bind ties the buttons to the
 * screen's methods. The object names are a contract: the screen's code finds its parts by path, so
 * renaming or moving an object here means changing those paths too.
 */
#include "ui/result/GameClearTemplate.h"

#include <functional>
#include <string>

#include "board/effects/EffectPlaySound.h"
#include "board/templates/TemplateParts.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/GameClearPanel.h"
#include "ui/framework/CardParts.h"
#include "ui/framework/PanelUtility.h"
#include "ui/ranking/FlagTexture.h"

namespace game_clear_template {
namespace {

using engine::Object;
using namespace template_parts;

constexpr engine::Color kInk = card_parts::kInk;
// The same role as kInk but weaker, at an alpha of 0.7; the captions above the values use it.
constexpr engine::Color kSoftInk{0.29f, 0.20f, 0.13f, 0.7f};
constexpr float kCardWidth = 640.0f;
constexpr float kCardHeight = 860.0f;
// Below the top banner the game shows over the result screen.
constexpr float kTopBarY = 488.0f;

using Handler = void (GameClearPanel::*)();

// The press of `button` runs `handler` on the screen of `root` while it is there. The screen is
// added after its tree, so that it finds its tweens when it is made.
void Bind(Object* button, Object* root, Handler handler) {
    // Holds the root weakly and looks for the GameClearPanel at each press, not now, when it does
    // not exist yet. After the screen is destroyed a press does nothing.
    engine::Ref<Object> screen(root);
    button->GetComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([screen, handler] {
        GameClearPanel* live = screen ? screen->GetComponent<GameClearPanel>() : nullptr;
        if (live != nullptr) (live->*handler)();
    }));
}

// The default depth of 4 puts text above the button and panel sprites, which lie at 3. Text on
// something higher, such as a ribbon at 5, must pass its own depth.
ui::Label* Words(Object* object, const std::string& text, int fontSize, engine::Color colour, float width, float height,
                 int depth = 4) {
    ui::Label* label = card_parts::Text(object, text, fontSize, colour, width, height);
    label->SetDepth(depth);
    return label;
}

// The label starts empty; its words come from the LocalizedLabel, which gets only the key.
ui::Label* KeyWords(Object* object, const char* key, int fontSize, engine::Color colour, float width, float height,
                    int depth = 4) {
    ui::Label* label = Words(object, "", fontSize, colour, width, height, depth);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

void Outline(ui::Label* label, engine::Color colour) {
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor(colour);
    label->SetEffectDistance({2.5f, 2.5f});
}

// A wide button with an icon and a caption.
Object* WideButton(Object* parent, const char* name, const char* sprite, engine::Vec3 at, const char* icon,
                   const char* key) {
    Object* button = Child(parent, name, at);
    // Background at depth 3, icon and caption at 4, so both are drawn over the button.
    AddSliced(button, sprite, 300.0f, 100.0f, 3, 32.0f);
    // No size is set here, as the sprite sits on the same object; the rank summary and Button_AD,
    // whose sprites are on children, set theirs.
    button->AddComponent<ui::Collider>();
    button->AddComponent<ui::Button>()->pressScale = true;
    AddSprite(Child(button, "icon", {-100.0f, 4.0f, 0.0f}), icon, 56.0f, 56.0f)->SetDepth(4);
    Outline(KeyWords(Child(button, "Label", {28.0f, 4.0f, 0.0f}), key, 40, engine::Color::White(), 190.0f, 64.0f),
            {0.0f, 0.0f, 0.0f, 0.3f});
    return button;
}

// A round button of the top bar.
Object* RoundButton(Object* parent, const char* name, engine::Vec3 at, const char* sprite, const char* icon) {
    // Same layers as the wide button: the disc at depth 3 with the icon above it at 4.
    Object* button = Child(parent, name, at);
    AddSprite(button, sprite, 88.0f, 88.0f)->SetDepth(3);
    AddSprite(Child(button, "icon"), icon, 52.0f, 52.0f)->SetDepth(4);
    button->AddComponent<ui::Collider>();
    button->AddComponent<ui::Button>()->pressScale = true;
    return button;
}

// Both ribbons, "img_clear" and "fail", stand at this one position, so the screen has to show only
// the one that fits the result.
Object* Ribbon(Object* parent, const char* name, const char* sprite, const char* key) {
    Object* ribbon = Child(parent, name, {0.0f, 385.0f, 0.0f});
    AddSprite(ribbon, sprite, 560.0f, 128.0f)->SetDepth(5);
    Outline(KeyWords(Child(ribbon, "Label", {0.0f, 10.0f, 0.0f}), key, 52, engine::Color::White(), 400.0f, 72.0f, 6),
            {0.35f, 0.15f, 0.0f, 0.8f});
    return ribbon;
}

// A star that stamps down from twice its size; the outer stars also swing in from their side.
void StarClip(engine::Animation* clips, std::string_view name, float fromX) {
    clips->AddClip(std::string(name), kStarClipSeconds, [fromX](Object& star, float time) {
        const float t = time / kStarClipSeconds;
        // Fast at first and slow at the end. At half the time t is 0.5, eased is 0.75, the scale
        // is 2.2 - 0.9 = 1.3, and a star that began at -40 is at -10.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const float scale = 2.2f - 1.2f * eased;
        // At the end the scale is 1 and the offset 0, the same pose that ShowEarlierStars gives to
        // stars that do not play the clip.
        star.SetLocalScale({scale, scale, 1.0f});
        star.SetLocalPosition({fromX * (1.0f - eased), 0.0f, 0.0f});
    });
}

// Each slot keeps an empty star visible at all times, with the filled one as its child "img", so
// an unearned star still shows its place.
void Stars(Object* view) {
    Object* row = Child(view, "star_bg", {0.0f, 150.0f, 0.0f});
    const struct {
        const char* name;
        float x, y, size, swing;
        std::string_view clip;
    } stars[] = {{"Star1", -165.0f, -20.0f, 140.0f, 0.0f, kStarClip},
                 {"Star2", 0.0f, 20.0f, 170.0f, 0.0f, kStarClipSides},
                 {"Star3", 165.0f, -20.0f, 140.0f, 0.0f, kStarClipSides}};
    for (const auto& star : stars) {
        Object* slot = Child(row, star.name, {star.x, star.y, 0.0f});
        AddSprite(slot, "icon_star_empty", star.size, star.size, {0.62f, 0.52f, 0.42f, 0.55f})->SetDepth(3);
        Object* image = Child(slot, "img");
        AddSprite(image, "icon_star", star.size, star.size)->SetDepth(4);
        // The sign of x picks the side: the left star starts 40 to the left, the right one 40 to
        // the right, and the middle one only shrinks in place.
        StarClip(image->AddComponent<engine::Animation>(), star.clip, star.x < 0.0f ? -40.0f : star.x > 0.0f ? 40.0f : 0.0f);
        image->AddComponent<EffectPlaySound>()->clip = "clear";
        // Hidden until ShowEarlierStars or ShowNewStar turns it on.
        image->SetActive(false);
    }
}

// The rank summary: the world rank, the country flag and the country rank, or "renew" for each.
void RankSummary(Object* view) {
    Object* summary = Child(view, "ranking", {0.0f, -360.0f, 0.0f});
    // The summary itself has no sprite, so the press area is given by hand, equal to the 560 by
    // 110 background below.
    summary->AddComponent<ui::Collider>()->size = {560.0f, 110.0f};
    summary->AddComponent<ui::Button>()->pressScale = true;
    // The extra level "img" is part of the path kBox in GameClearPanel_Ranking.cpp and cannot be
    // left out.
    Object* box = Child(Child(summary, "img"), "myrankbg");
    AddSliced(box, "panel_row", 560.0f, 110.0f, 3, 32.0f);
    AddSprite(Child(box, "icon", {-232.0f, 0.0f, 0.0f}), "icon_ranking", 60.0f, 60.0f, {0.95f, 0.66f, 0.18f, 1.0f})
        ->SetDepth(4);
    Object* world = Child(box, "global", {-110.0f, 0.0f, 0.0f});
    KeyWords(Child(world, "caption", {0.0f, 26.0f, 0.0f}), "clear_rank_world", 24, kSoftInk, 160.0f, 32.0f);
    Words(Child(world, "global_rank", {0.0f, -14.0f, 0.0f}), "-", 40, kInk, 170.0f, 50.0f);
    // Stands exactly where the rank stands and starts hidden; DrawMyRank later switches both
    // through their own flags.
    KeyWords(Child(world, "global_rank_renew", {0.0f, -14.0f, 0.0f}), "clear_rank_renew", 30, {0.85f, 0.42f, 0.1f, 1.0f},
             170.0f, 44.0f)
        ->GetObject()
        ->SetActive(false);
    Object* flag = Child(box, "flag", {70.0f, 0.0f, 0.0f});
    // The texture is on "flag" itself, where DrawMyRank looks for it. The country caption and rank
    // are children of the same object, so hiding "flag" would hide them as well.
    flag_texture::Add(flag, 66.0f, 44.0f)->SetDepth(4);
    KeyWords(Child(flag, "caption", {110.0f, 26.0f, 0.0f}), "clear_rank_country", 24, kSoftInk, 150.0f, 32.0f);
    Words(Child(flag, "region_rank", {110.0f, -14.0f, 0.0f}), "-", 40, kInk, 150.0f, 50.0f);
    KeyWords(Child(flag, "region_rank_renew", {110.0f, -14.0f, 0.0f}), "clear_rank_renew", 30,
             {0.85f, 0.42f, 0.1f, 1.0f}, 150.0f, 44.0f)
        ->GetObject()
        ->SetActive(false);
}

void StageView(Object* top) {
    Object* view = Child(top, "mode_normal");
    // The fail ribbon belongs to the stage view, while the clear ribbon is made by Build one level
    // higher, outside the mode views.
    Ribbon(view, "fail", "result_ribbon_fail", "clear_fail");
    Words(Child(view, "Label_stage", {0.0f, 285.0f, 0.0f}), "", 40, kInk, 400.0f, 56.0f);
    Stars(view);
    RankSummary(view);
}

// Sizes follow the font: at 96 the caption stands 86.4 above the value, and the value's box is
// 124.8 high.
void ScoreLine(Object* view, const char* name, const char* key, float y, int fontSize) {
    Object* line = Child(view, name, {0.0f, y, 0.0f});
    KeyWords(Child(line, "caption", {0.0f, fontSize * 0.9f, 0.0f}), key, 30, kSoftInk, 300.0f, 40.0f);
    // The value's object is called "score" under "Label_score" and "bestscore" under any other
    // line name, and those names are part of its path.
    const char* value = std::string_view(name) == "Label_score" ? "score" : "bestscore";
    Outline(Words(Child(line, value), "0", fontSize, {0.98f, 0.72f, 0.16f, 1.0f}, 460.0f, fontSize * 1.3f),
            {0.45f, 0.24f, 0.05f, 1.0f});
}

// A gauge with its count and its reward at the end; the fill grows from the left edge.
Object* Gauge(Object* parent, const char* name, bool withCount) {
    // The stage and mode gauges are built at the same place, so only one of them should be shown
    // at a time.
    Object* group = Child(parent, name, {0.0f, -10.0f, 0.0f});
    AddSprite(Child(group, "back"), "gauge_bg", static_cast<float>(520), kGaugeHeight + 12.0f)->SetDepth(3);
    // Takes the first sprite found in the group, which is "back" only because nothing else has
    // been added yet; this must stay before the fill is made.
    group->GetComponentInChildren<ui::Sprite>()->SetType(ui::SpriteType::Sliced);
    // The back is 520 wide and so begins at -260; the fill begins at -253, 7 inside its edge.
    Object* fill = Child(group, "Gage", {-253.0f, 0.0f, 0.0f});
    ui::Sprite* bar = AddSprite(fill, "gauge_fill", 0.0f, kGaugeHeight);
    bar->SetType(ui::SpriteType::Sliced);
    // The pivot is in the middle of the left edge, so a new width from SetWidth extends the bar to
    // the right only.
    bar->SetPivot({0.0f, 0.5f});
    bar->SetDepth(4);
    // An empty gauge shows no fill; SetWidth or the run in StepModeStars turns it on.
    fill->SetActive(false);
    Object* reward = Child(group, "tween_reward_carat", {292.0f, 0.0f, 0.0f});
    AddSprite(reward, "icon_carat", 72.0f, 72.0f)->SetDepth(5);
    Words(Child(reward, "Label", {0.0f, -46.0f, 0.0f}), "+20", 26, kInk, 90.0f, 34.0f, 6);
    auto* pop = reward->AddComponent<ui::TweenScale>();
    pop->from = engine::Vec3::One();
    pop->to = {1.35f, 1.35f, 1.0f};
    pop->duration = 0.25f;
    pop->style = ui::PlayStyle::PingPong;
    // Off until GetReward calls PlayForward, otherwise the reward icon would pulse from the start.
    pop->SetEnabled(false);
    // Only the stage gauge has a count; SetBankGauge writes it and expects a label on this object.
    if (withCount) Words(Child(group, "Label_number", {0.0f, -52.0f, 0.0f}), "0/15", 32, kInk, 200.0f, 44.0f);
    return group;
}

// The balance and package buttons go under "mode_top", home and missions under "mode_top2", so the
// two pairs can be shown or hidden apart.
void TopBar(Object* clear, Object* top2, Object* panel) {
    Object* top = Child(clear, "mode_top", {0.0f, kTopBarY, 0.0f});
    Object* carat = Child(top, "carat", {-95.0f, 0.0f, 0.0f});
    AddSliced(carat, "panel_dark", 240.0f, 72.0f, 3, 32.0f);
    AddSprite(Child(carat, "icon", {-92.0f, 0.0f, 0.0f}), "icon_carat", 58.0f, 58.0f)->SetDepth(4);
    Words(Child(carat, "Label", {18.0f, 0.0f, 0.0f}), "0", 36, engine::Color::White(), 150.0f, 50.0f);
    AddSprite(Child(carat, "plus", {108.0f, 0.0f, 0.0f}), "icon_plus", 34.0f, 34.0f, {0.4f, 0.9f, 0.5f, 1.0f})->SetDepth(4);
    carat->AddComponent<ui::Collider>();
    carat->AddComponent<ui::Button>()->pressScale = true;
    Bind(carat, panel, &GameClearPanel::OnClickStore);
    Object* package = RoundButton(top, "package", {150.0f, 0.0f, 0.0f}, "button_circle_orange", "icon_gift");
    Bind(package, panel, &GameClearPanel::OnClickStorePackage);

    // "mode_top2" stands at the origin, so its buttons carry kTopBarY themselves; in "mode_top"
    // the parent has it.
    Object* home = RoundButton(top2, "Button_Home", {-295.0f, kTopBarY, 0.0f}, "button_circle_blue", "icon_home");
    Bind(home, panel, &GameClearPanel::OnClickClose);
    Object* missions = RoundButton(top2, "dailymission", {295.0f, kTopBarY, 0.0f}, "button_circle_green", "icon_mission");
    AddSprite(Child(missions, "img_notice", {30.0f, 30.0f, 0.0f}), "button_circle_red", 30.0f, 30.0f)->SetDepth(5);
    // The notice dot starts hidden and has to be turned on by the screen.
    missions->Find("img_notice")->SetActive(false);
    Bind(missions, panel, &GameClearPanel::OnClickAchieveMentPanel);
}

void Buttons(Object* clear, Object* panel) {
    // The group stands at its own origin: the screen moves it there when Replay takes Next's place.
    Object* normal = Child(Child(Child(clear, "left"), "mode_bottom", {0.0f, -185.0f, 0.0f}), "normal");
    Bind(WideButton(normal, "Button_Next", "button_green", {}, "icon_next", "clear_next"), panel,
         &GameClearPanel::OnClickNext);
    Bind(WideButton(normal, "Button_RePlay", "button_blue", {}, "icon_replay", "clear_replay"), panel,
         &GameClearPanel::OnClickReplay);

    Object* adButton = Child(Child(clear, "bottom"), "Button_AD", {0.0f, -562.0f, 0.0f});
    // The pressed object has no sprite of its own, so the collider gets the size of the face
    // below.
    adButton->AddComponent<ui::Collider>()->size = {360.0f, 100.0f};
    adButton->AddComponent<ui::Button>();
    // The pulse scales this child and not the button, so the press area stays at 360 by 100 while
    // the face grows to 1.06 and back.
    Object* face = Child(adButton, "Background");
    auto* pulse = face->AddComponent<ui::TweenScale>();
    pulse->from = engine::Vec3::One();
    pulse->to = {1.06f, 1.06f, 1.0f};
    pulse->duration = 0.6f;
    pulse->style = ui::PlayStyle::PingPong;
    AddSliced(face, "button_orange", 360.0f, 100.0f, 3, 32.0f);
    AddSprite(Child(face, "icon", {-120.0f, 4.0f, 0.0f}), "icon_ad", 58.0f, 58.0f)->SetDepth(4);
    AddSprite(Child(face, "carat", {-38.0f, 4.0f, 0.0f}), "icon_carat", 50.0f, 50.0f)->SetDepth(4);
    Outline(Words(Child(face, "Label", {60.0f, 4.0f, 0.0f}), "+30", 44, engine::Color::White(), 150.0f, 60.0f),
            {0.0f, 0.0f, 0.0f, 0.3f});
    Object* cover = Child(face, "cover");
    // Lies at depth 5, over the icons and the caption at 4; its alpha of 0.85 lets them show
    // through faintly. It starts hidden.
    ui::Sprite* grey = AddSliced(cover, "button_grey", 360.0f, 100.0f, 5, 32.0f);
    grey->SetColor({1.0f, 1.0f, 1.0f, 0.85f});
    cover->SetActive(false);
}

}  // namespace

// Makes a complete tree with neutral contents: the clear and fail pictures, the three mode views
// and both gauges all exist side by side, and the screen picks what fits the game just played.
Object* Build(Object* parent) {
    Object* root = engine::CreateObject(std::string(GameClearPanel::kName), parent);
    root->AddComponent<ui::Panel>()->SetDepth(kDepth);
    Object* backdrop = Child(root, "Backdrop");
    // Twice the design height, so that the dimming still covers a screen taller than the design.
    AddSprite(backdrop, "white", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight * 2.0f, {0.02f, 0.03f, 0.08f, 0.6f})
        ->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    backdrop->AddComponent<ui::Collider>();

    Object* clear = Child(root, "GameClear");
    Object* light = Child(clear, "bg");
    AddSprite(Child(light, "gra_clear"), "result_gra_clear", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight)
        ->SetDepth(1);
    AddSprite(Child(light, "gra_fail"), "result_gra_fail", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight)
        ->SetDepth(1);

    // The card grows in as the screen opens (and shrinks back as it closes).
    Object* card = Child(clear, "card", {0.0f, -40.0f, 0.0f});
    // Only the card grows, from 0.9 to 1 in 0.15 seconds: the ribbons, gauges and buttons are its
    // siblings, not its children, and keep their size.
    auto* grow = card->AddComponent<ui::TweenScale>();
    grow->from = {0.9f, 0.9f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = 0.15f;
    grow->method = ui::TweenMethod::EaseOut;
    AddSliced(card, "panel_popup", kCardWidth, kCardHeight, 2, 32.0f)->SetBorder({48, 48, 48, 48});
    card->AddComponent<ui::Collider>();

    // The same object as root; the name marks where it is passed to Bind as the owner of
    // GameClearPanel.
    Object* panel = root;
    Object* top2 = Child(clear, "mode_top2");
    TopBar(clear, top2, panel);
    Ribbon(top2, "img_clear", "result_ribbon_clear", "clear_title");
    StageView(top2);
    Object* hundred = Child(top2, "mode_100ball");
    ScoreLine(hundred, "Label_score", "clear_score", 200.0f, 96);
    Object* classic = Child(top2, "mode_classic");
    ScoreLine(classic, "Label_score", "clear_score", 225.0f, 88);
    ScoreLine(classic, "Label_bestscore", "clear_best", 85.0f, 56);

    Object* right = Child(clear, "right");
    Gauge(right, "stage", true);
    Gauge(right, "mode", false);
    Buttons(clear, panel);
    // Bind uses the object without checking it, so this path and the next must name objects that
    // StageView and Buttons have already made.
    Bind(root->Find("GameClear/mode_top2/mode_normal/ranking"), panel, &GameClearPanel::ShowRanking);
    Bind(root->Find("GameClear/bottom/Button_AD"), panel, &GameClearPanel::OnClickPlus30);
    root->AddComponent<GameClearPanel>();
    return root;
}

// Must run before the screen is first created by its template path. The path is the template
// folder followed by GameClearPanel::kName, and nothing is built until the stored function is
// called.
void Register() {
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + std::string(GameClearPanel::kName),
                                [](Object* parent) { return Build(parent); });
}

}  // namespace game_clear_template
