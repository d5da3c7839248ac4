// The popups' trees (paths from the popup's root):
//
//   loading                 tweened fade; Sprite_Screen (input-blocking cover), img (spinner)
//   loading_ver2            no tweens; Sprite_Screen (1) (cover), img (spinner)
//   Panel_GameExit          Backdrop, Group_Content/Sprite_Background/{Label, Button_resume, Button_exit}
//   Panel_popup             Backdrop, Group_Content/Sprite_Background/{Sprite_Background/Label,
//                           Button_review/Label, Button_cancel/Label}
//   Panel_popup_Cloud       as Panel_popup, plus Group_Content/Sprite_Background/Sprite_Background/Label1
//   Panel_review            Backdrop, Group_Content/Sprite_Background/{Label, stars, Button_store, Button_exit}
//   Panel_popup_Purchase    as Panel_popup_Cloud with Button_ok and Button_exit
//   RewardObj               Backdrop, Reward/{glow, icon, name, Button_ad/Btnimg/cover, time_ad/Label,
//                           Button_close}
//
// Every Backdrop dims and blurs what lies behind and takes the touches that miss the popup.

#include "ui/popups/PopupTemplates.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Templates.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Tween.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/GameExitPanel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/SpinnerTurn.h"

namespace {

using engine::Object;
using namespace template_parts;
using namespace popup_templates;

constexpr float kScreenWidth = 720.0f;
constexpr float kScreenHeight = 1280.0f;
constexpr engine::Color kInk{0.29f, 0.20f, 0.13f, 1.0f};  // text on the cream popup art
constexpr float kOpenSeconds = 0.15f;

// The root carries its own panel, whose depth places the whole popup among the game's panels. The
// small depths given to sprites and labels further down order the parts inside it.
Object* Root(Object* parent, const char* name, int depth) {
    Object* root = engine::CreateObject(name, parent);
    root->AddComponent<ui::Panel>()->SetDepth(depth);
    return root;
}

Object* Backdrop(Object* root) {
    Object* backdrop = Child(root, "Backdrop");
    // A sprite with a material of its own takes the blur of what lies behind the popup.
    AddSprite(backdrop, "white", kScreenWidth, kScreenHeight, {0.02f, 0.03f, 0.08f, 0.55f})->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    backdrop->AddComponent<ui::Collider>();
    return backdrop;
}

// A label that shows `key` in the current language.
ui::Label* KeyLabel(Object* object, const char* key, int fontSize, engine::Color colour, float width, float height) {
    // Starts with no text, because the words come from the LocalizedLabel's key.
    ui::Label* label = AddLabel(object, "", fontSize, colour);
    label->SetSize(width, height);
    // Puts the text over the button faces and the message field, which both use depth 2.
    label->SetDepth(3);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

// A null key makes a button without a caption. Otherwise the caption is a child named "Label", the
// name under which MessagePopup finds it to change its key.
Object* Button(Object* parent, const char* name, const char* sprite, engine::Vec3 at, const char* key, float width = 220.0f) {
    Object* button = Child(parent, name, at);
    ui::Sprite* face = AddSprite(button, sprite, width, 86.0f);
    // Sliced, so the 32-unit border keeps its shape whether the art is drawn 220 or 300 wide.
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(2);
    button->AddComponent<ui::Collider>();
    button->AddComponent<ui::Button>()->pressScale = true;
    if (key != nullptr) {
        // The caption is 30 narrower than the face: 190 on a 220 button, 270 on a 300 one.
        ui::Label* caption = KeyLabel(Child(button, "Label"), key, 32, engine::Color::White(), width - 30.0f, 60.0f);
        caption->SetEffect(ui::LabelEffect::Outline);
        caption->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    }
    return button;
}

// A close cross in the top right corner of a card `width` x `height`.
Object* CloseCross(Object* card, const char* name, float width, float height) {
    // 34 is half of the cross's 64 plus 2, which keeps it just inside the corner. On a 580 x 420
    // card the centre is at (256, 176) and the right edge at 288 of 290.
    Object* cross = Child(card, name, {width / 2.0f - 34.0f, height / 2.0f - 34.0f, 0.0f});
    AddSprite(cross, "button_circle_red", 64.0f, 64.0f)->SetDepth(2);
    AddSprite(Child(cross, "icon"), "icon_close", 40.0f, 40.0f)->SetDepth(3);
    cross->AddComponent<ui::Collider>();
    cross->AddComponent<ui::Button>()->pressScale = true;
    return cross;
}

// The card that grows in when a popup opens (a once-style tween the panel plays on opening).
Object* Card(Object* root, float width, float height) {
    // The tween sits on the card's parent, so the card and all its parts grow together while the
    // Backdrop, a sibling, keeps its size. Callers get the card back, not this node.
    Object* content = Child(root, "Group_Content");
    auto* grow = content->AddComponent<ui::TweenScale>();
    // A 580 wide card starts out 493 wide.
    grow->from = {0.85f, 0.85f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = kOpenSeconds;
    grow->method = ui::TweenMethod::EaseOut;
    Object* card = Child(content, "Sprite_Background");
    ui::Sprite* art = AddSprite(card, "panel_popup", width, height);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({48, 48, 48, 48});
    art->SetDepth(1);
    return card;
}

// The inner field of the message popups, with the body label "Label" at its top.
Object* MessageField(Object* card, const char* bodyKey, float bodyY) {
    // Named like the card it hangs on, which is why the panels' paths hold "Sprite_Background"
    // twice: first the card, then this field. Raised by 40, it spans -70 to 150 on the card, clear
    // of the message buttons, whose tops are at -92.
    Object* field = Child(card, "Sprite_Background", {0.0f, 40.0f, 0.0f});
    ui::Sprite* art = AddSprite(field, "panel_row", 500.0f, 220.0f);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({24, 24, 24, 24});
    art->SetDepth(2);
    ui::Label* body = KeyLabel(Child(field, "Label", {0.0f, bodyY, 0.0f}), bodyKey, 30, kInk, 460.0f, 120.0f);
    // A long translation shrinks to fit the 460 x 120 box instead of spilling out of the field.
    body->SetOverflow(ui::LabelOverflow::ShrinkContent);
    return field;
}

// The free text under a message's headline.
void DetailLabel(Object* field) {
    // A plain label without a key, as its text is handed over at run time. Centred at -50 and 100
    // high, it takes the field from -100 to 0, so popups that have it put the headline at 50.
    ui::Label* detail = AddLabel(Child(field, "Label1", {0.0f, -50.0f, 0.0f}), "", 28, kInk);
    detail->SetSize(460.0f, 100.0f);
    detail->SetDepth(3);
}

// Serves both message popups; freeText adds the second label and lifts the headline from 0 to 50.
// The keys given here are only the starting texts, which stay until ShowKeys replaces them.
Object* BuildMessagePopup(Object* parent, const char* name, bool freeText) {
    Object* root = Root(parent, name, kPopupDepth);
    Backdrop(root);
    Object* card = Card(root, 580.0f, 420.0f);
    Object* field = MessageField(card, "buyfail", freeText ? 50.0f : 0.0f);
    if (freeText) DetailLabel(field);
    // This x is the one MessagePopup remembers as templateOkX. At -130 and 130, two 220 wide
    // buttons leave a gap of 40.
    Button(card, "Button_review", "button_green", {-130.0f, -135.0f, 0.0f}, "ok");
    Button(card, "Button_cancel", "button_grey", {130.0f, -135.0f, 0.0f}, "no");
    return root;
}

// GamePopupPurchasePanel finds its parts by the names used here, so a rename must be made in both
// places. A label it misses is silently skipped; a button it misses is logged and does nothing.
Object* BuildPurchasePopup(Object* parent) {
    Object* root = Root(parent, "Panel_popup_Purchase", kPopupDepth);
    Backdrop(root);
    Object* card = Card(root, 580.0f, 420.0f);
    Object* field = MessageField(card, "buysuccess", 50.0f);
    DetailLabel(field);
    Button(card, "Button_ok", "button_green", {0.0f, -135.0f, 0.0f}, "ok");
    CloseCross(card, "Button_exit", 580.0f, 420.0f);
    return root;
}

Object* BuildLoading(Object* parent) {
    Object* root = Root(parent, "loading", kOverlayDepth);
    // On the root, so that the cover and the spinner fade together.
    auto* fade = root->AddComponent<ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.2f;
    Object* cover = Child(root, "Sprite_Screen");
    AddSprite(cover, "white", kScreenWidth, kScreenHeight, {0.0f, 0.0f, 0.0f, 0.5f});
    cover->AddComponent<ui::Collider>();
    Object* spinner = Child(root, "img");
    AddSprite(spinner, "popup_spinner", 96.0f, 96.0f)->SetDepth(1);
    spinner->AddComponent<SpinnerTurn>();
    return root;
}

Object* BuildLoadingVer2(Object* parent) {
    Object* root = Root(parent, "loading_ver2", kOverlayDepth);
    Object* cover = Child(root, "Sprite_Screen (1)");
    // Opaque only in the template: LoadingVer2Panel sets the alpha itself, 1/255 on opening and
    // 170/255 once the spinner shows.
    AddSprite(cover, "white", kScreenWidth, kScreenHeight, engine::Color::Black());
    cover->AddComponent<ui::Collider>();
    Object* spinner = Child(root, "img");
    AddSprite(spinner, "popup_spinner", 96.0f, 96.0f)->SetDepth(1);
    spinner->AddComponent<SpinnerTurn>();
    return root;
}

Object* BuildGameExit(Object* parent) {
    Object* root = Root(parent, "Panel_GameExit", kPopupDepth);
    Backdrop(root);
    Object* card = Card(root, 560.0f, 360.0f);
    KeyLabel(Child(card, "Label", {0.0f, 50.0f, 0.0f}), "exit_body", 32, kInk, 480.0f, 140.0f);
    // The pair spans -235 to 235 on a card that reaches from -280 to 280, with 30 between the
    // buttons.
    Button(card, "Button_resume", "button_green", {-125.0f, -105.0f, 0.0f}, "exit_resume");
    Button(card, "Button_exit", "button_red", {125.0f, -105.0f, 0.0f}, "exit_quit");
    return root;
}

Object* BuildReview(Object* parent) {
    Object* root = Root(parent, "Panel_review", kPopupDepth);
    Backdrop(root);
    Object* card = Card(root, 580.0f, 440.0f);
    Object* stars = Child(card, "stars", {0.0f, 120.0f, 0.0f});
    for (int star = 0; star < 5; ++star) {
        // Subtracting 2 centres the five stars: x runs -144, -72, 0, 72, 144, which leaves 8
        // between pictures 64 wide. The nodes are named "1" to "5".
        Object* node = Child(stars, std::to_string(star + 1), {(star - 2) * 72.0f, 0.0f, 0.0f});
        AddSprite(node, "icon_star", 64.0f, 64.0f)->SetDepth(3);
    }
    KeyLabel(Child(card, "Label", {0.0f, 10.0f, 0.0f}), "review_body", 30, kInk, 500.0f, 130.0f);
    Button(card, "Button_store", "button_orange", {0.0f, -130.0f, 0.0f}, "review_rate", 300.0f);
    CloseCross(card, "Button_exit", 580.0f, 440.0f);
    return root;
}

Object* BuildReward(Object* parent) {
    Object* root = Root(parent, "RewardObj", kRewardDepth);
    Backdrop(root);
    Object* reward = Child(root, "Reward");
    // Its own panel, so that its fade takes every picture along; drawn above the backdrop.
    reward->AddComponent<ui::Panel>()->SetDepth(kRewardDepth + 1);
    auto* grow = reward->AddComponent<ui::TweenScale>();
    grow->duration = 0.25f;
    grow->method = ui::TweenMethod::EaseOut;
    auto* fade = reward->AddComponent<ui::TweenAlpha>();
    fade->duration = 0.25f;
    // The popup plays both itself when it opens and when it doubles.
    grow->SetEnabled(false);
    fade->SetEnabled(false);
    AddSprite(Child(reward, "glow", {0.0f, 90.0f, 0.0f}), "popup_reward_glow", 420.0f, 420.0f);
    AddSprite(Child(reward, "icon", {0.0f, 90.0f, 0.0f}), "icon_carat", 150.0f, 150.0f)->SetDepth(1);
    ui::Label* title = AddLabel(Child(reward, "name", {0.0f, -60.0f, 0.0f}), "", 52, engine::Color::White());
    title->SetSize(600.0f, 80.0f);
    title->SetEffect(ui::LabelEffect::Outline);
    title->SetEffectColor({0.35f, 0.15f, 0.0f, 1.0f});
    title->SetEffectDistance({3.0f, 3.0f});
    title->SetDepth(2);

    Object* adButton = Child(reward, "Button_ad", {0.0f, -200.0f, 0.0f});
    auto* pulse = adButton->AddComponent<ui::TweenScale>();
    pulse->from = engine::Vec3::One();
    pulse->to = {1.08f, 1.08f, 1.0f};
    pulse->duration = 0.5f;
    // Swings to 1.08 and back, half a second each way, so one pulse takes a second. The tween is
    // on the button's node and carries the face, the icon and the cover along.
    pulse->style = ui::PlayStyle::PingPong;
    // The size is given here because this node has no picture of its own; the art sits on the
    // child "Btnimg".
    adButton->AddComponent<ui::Collider>()->size = {300.0f, 96.0f};
    adButton->AddComponent<ui::Button>();
    Object* face = Child(adButton, "Btnimg");
    ui::Sprite* faceArt = AddSprite(face, "button_orange", 300.0f, 96.0f);
    faceArt->SetType(ui::SpriteType::Sliced);
    faceArt->SetBorder({32, 32, 32, 32});
    faceArt->SetDepth(2);
    AddSprite(Child(face, "icon", {-100.0f, 0.0f, 0.0f}), "icon_ad", 60.0f, 60.0f)->SetDepth(3);
    ui::Label* twice = AddLabel(Child(face, "Label", {30.0f, 0.0f, 0.0f}), "x2", 44, engine::Color::White());
    twice->SetSize(160.0f, 70.0f);
    twice->SetDepth(3);
    Object* cover = Child(face, "cover");
    ui::Sprite* coverArt = AddSprite(cover, "button_grey", 300.0f, 96.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    coverArt->SetType(ui::SpriteType::Sliced);
    coverArt->SetBorder({32, 32, 32, 32});
    // Over the face at 2 and its icon and label at 3, so that the cover greys all of them when it
    // is switched on.
    coverArt->SetDepth(4);
    cover->SetActive(false);

    Object* countdown = Child(reward, "time_ad", {130.0f, -160.0f, 0.0f});
    // Depths 5 and 6 keep the countdown above the button and its cover, which it overlaps: the
    // circle reaches down to -188, while the button's top edge is at -152.
    AddSprite(countdown, "button_circle_red", 56.0f, 56.0f)->SetDepth(5);
    AddLabel(Child(countdown, "Label"), "6", 30, engine::Color::White())->SetDepth(6);
    countdown->SetActive(false);

    // Its top edge is at -287, below the ad button even at the height of the pulse, when that one
    // reaches about -252.
    Button(reward, "Button_close", "button_green", {0.0f, -330.0f, 0.0f}, "ok");
    return root;
}

// The name has to equal the panel's kTemplate, such as "loading"; the folder in front completes
// the path.
void Register(const char* name, Object* (*builder)(Object*)) {
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + name, builder);
}

}  // namespace

void RegisterPopupTemplates() {
    // The lobby handles the back key over its exit popup, and nothing closes a loading overlay by it.
    BackButtonHandler::LeaveToOwner("GameExitPanel", &BackButtonHandler::IsKind<GameExitPanel>);
    // LoadingVer2Panel does not derive from LoadingPanel and gets no rule here, so the back key
    // does close that overlay.
    BackButtonHandler::LeaveToOwner("LoadingPanel", &BackButtonHandler::IsKind<LoadingPanel>);
    Register("loading", BuildLoading);
    Register("loading_ver2", BuildLoadingVer2);
    Register("Panel_GameExit", BuildGameExit);
    // The lambda fixes the name and freeText, so one builder serves two templates. It captures
    // nothing, which lets it convert to the plain function pointer Register takes.
    Register("Panel_popup", [](Object* parent) { return BuildMessagePopup(parent, "Panel_popup", false); });
    Register("Panel_popup_Cloud", [](Object* parent) { return BuildMessagePopup(parent, "Panel_popup_Cloud", true); });
    Register("Panel_review", BuildReview);
    Register("Panel_popup_Purchase", BuildPurchasePopup);
    Register("RewardObj", BuildReward);
}
