// The start scene tree, top to bottom, in UI units (720 x 1280 design under the UI root).

#include "ui/start/StartScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"
#include "ui/start/StartManager.h"

namespace {

using engine::Object;
using engine::Vec3;
using namespace template_parts;

constexpr engine::Color kLogoInk{0.96f, 0.93f, 0.86f, 1.0f};
constexpr engine::Color kMakerInk{0.62f, 0.68f, 0.82f, 1.0f};
constexpr engine::Color kLinkInk{0.10f, 0.38f, 0.78f, 1.0f};
constexpr engine::Color kTextBox{0.98f, 0.95f, 0.88f, 1.0f};

constexpr const char* kTermsText =
    "제1조 (목적)\n이 약관은 Varok Games(이하 \"회사\")가 제공하는 게임 Qelvo와 관련 서비스의 이용 조건과 "
    "절차, 회사와 이용자의 권리와 의무를 정합니다.\n\n"
    "제2조 (서비스의 제공)\n회사는 스테이지, 클래식, 100볼 모드와 랭킹, 미션, 상점을 제공합니다. 서비스는 "
    "연중무휴로 제공하는 것을 원칙으로 하며, 점검이 필요한 때에는 미리 알립니다.\n\n"
    "제3조 (유료 아이템)\n캐럿과 패키지는 스토어의 결제 절차로 구매하며, 청약 철회는 관련 법령과 스토어의 "
    "정책을 따릅니다.\n\n"
    "제4조 (이용자의 의무)\n이용자는 타인의 정보를 도용하거나 게임의 운영을 방해해서는 안 됩니다.\n\n"
    "제5조 (약관의 변경)\n회사는 약관을 바꿀 때 적용일 7일 전부터 게임 안에 알립니다.";
constexpr const char* kPrivacyText =
    "1. 수집하는 정보\n회사는 게임 진행 정보(스테이지, 별, 캐럿), 랭킹 닉네임과 국가, 광고 식별자, 구매 "
    "영수증을 수집합니다.\n\n"
    "2. 이용 목적\n수집한 정보는 게임 진행의 저장과 복원, 랭킹, 구매 확인, 고객 문의 답변, 맞춤 광고에만 "
    "이용합니다.\n\n"
    "3. 보관 기간\n회원 탈퇴 또는 게임 삭제 후 30일이 지나면 지체 없이 파기합니다. 관련 법령이 보관을 "
    "정한 정보는 그 기간 동안 보관합니다.\n\n"
    "4. 제3자 제공\n회사는 이용자의 동의 없이 개인정보를 제3자에게 제공하지 않습니다.\n\n"
    "5. 문의\n개인정보에 관한 문의는 게임의 고객 문의 메일로 받습니다.";

// The visible part of each text and how far its content reaches.
constexpr float kTextWidth = 500.0f;
constexpr float kTextHeight = 250.0f;
// This height is set by hand, not measured from the label, and the scroll travel derives from it:
// 720 - 250 = 470 units. When either text grows, check that it still fits, since the travel does
// not follow the text.
constexpr float kTextContentHeight = 720.0f;
// Panel depths in this scene run background 0, logo 1, popup 50, popup text 51, so the popup
// covers the logo and the texts cover the popup's card.
constexpr int kTermsDepth = 50;

Object* Node(Object* parent, const char* name, Vec3 position = {}) { return Child(parent, name, position); }

// The logo's clip: the emblem and the name grow in until the hold at 0.5 s; after the hold the
// maker's line fades in, then everything fades out towards the clip's end.
void PoseLogo(Object& ci, float time) {
    // The pose depends on time alone, so a moment can be posed without the ones before it. With
    // the hold at 0.5 s, time 0.25 gives in = 0.5 and grow = 0.8 + 0.2 * (1 - 0.25) = 0.95: the
    // scale runs ahead of the alpha and slows towards full size.
    const float in = std::clamp(time / StartManager::kLogoHoldSeconds, 0.0f, 1.0f);
    const float fadeOutStart = StartManager::kLogoSeconds - 0.3f;
    // The last 0.3 s fade out: with a length of 1.6 s the fade starts at 1.3, and time 1.45 gives
    // 0.15 / 0.3 = 0.5.
    const float out = time <= fadeOutStart ? 1.0f : std::clamp((StartManager::kLogoSeconds - time) / 0.3f, 0.0f, 1.0f);
    // Stays at 0 until the hold ends, then takes 0.4 s: time 0.7 gives 0.5, and the line is full
    // at 0.9, before the fade-out starts.
    const float maker = std::clamp((time - StartManager::kLogoHoldSeconds) / 0.4f, 0.0f, 1.0f);
    const float grow = 0.8f + 0.2f * (1.0f - (1.0f - in) * (1.0f - in));
    // The parts are found by the names BuildLogo gives them. A name that no longer matches is
    // skipped silently, and that part keeps the alpha 0 it was built with.
    if (Object* logo = ci.Find("Logo")) {
        logo->SetLocalScale({grow, grow, 1.0f});
        if (auto* sprite = logo->GetComponent<ui::Sprite>()) sprite->SetAlpha(in * out);
    }
    if (Object* name = ci.Find("Label_Name")) {
        if (auto* label = name->GetComponent<ui::Label>()) label->SetAlpha(in * out);
    }
    if (Object* line = ci.Find("Label_Maker")) {
        if (auto* label = line->GetComponent<ui::Label>()) label->SetAlpha(maker * out);
    }
}

// The emblem, the name and the maker's line start at alpha 0, the same as the clip's pose at time
// 0, so nothing shows before the clip is first applied. Returns the CI node because Build takes
// its Animation for the controller.
Object* BuildLogo(Object* root) {
    Object* ci = Node(root, "CI", {0, 60});
    ci->AddComponent<ui::Panel>()->SetDepth(1);
    AddSprite(Node(ci, "Logo", {0, 80}), "start_logo", 300, 300)->SetAlpha(0.0f);
    ui::Label* name = AddLabel(Node(ci, "Label_Name", {0, -150}), "QELVO", 110, kLogoInk);
    name->SetSize(600, 130);
    name->SetEffect(ui::LabelEffect::Shadow);
    name->SetEffectColor({0.0f, 0.0f, 0.0f, 0.5f});
    name->SetAlpha(0.0f);
    ui::Label* maker = AddLabel(Node(ci, "Label_Maker", {0, -240}), "Varok Games", 34, kMakerInk);
    maker->SetSize(400, 50);
    maker->SetAlpha(0.0f);
    ci->AddComponent<engine::Animation>()->AddClip(StartManager::kLogoClip, StartManager::kLogoSeconds, PoseLogo);
    return ci;
}

Object* Clickable(Object* object, std::function<void()> onClick) {
    object->AddComponent<ui::Collider>();
    object->AddComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call(std::move(onClick)));
    return object;
}

// One of the two texts the player agrees to: its heading, the text in a scroll view with its thumb,
// the link to the whole text and the box to tick.
struct ConsentPart {
    const char* group;
    const char* heading;
    const char* text;
    const char* boxName;
    const char* boxCaption;
    float top;
    // Pointers to members let one builder serve both texts: each part names the StartManager
    // handlers its controls call and the fields the builder fills. Parts are initialised by
    // position, and the terms and privacy members share their types, so a swapped pair still
    // compiles.
    void (StartManager::*onTick)();
    void (StartManager::*onLink)();
    engine::Ref<ui::ScrollView> StartManager::*scrollView;
    float StartManager::*travel;
    engine::Ref<Object> StartManager::*thumb;
};

// Builds one part under the card and writes its scroll view, travel and thumb into the manager,
// which must therefore exist already. The click handlers keep it as a plain pointer; it sits on
// the root above this popup.
void BuildConsentPart(Object* card, StartManager* manager, const ConsentPart& part) {
    using card_parts::kInk;
    Object* group = Node(card, part.group, {0, part.top});
    card_parts::Text(Node(group, "Label_Heading", {-60, 0}), part.heading, 32, kInk, 420, 44)->SetDepth(3);
    Object* link = Node(group, "Button_Link", {215, 0});
    card_parts::Text(link, "전문 보기", 26, kLinkInk, 140, 40);
    // onLink is copied into the capture because part refers to a temporary that ends with the call
    // to this function; capturing part by reference would leave the handler with a dangling
    // reference.
    Clickable(link, [manager, onLink = part.onLink] { (manager->*onLink)(); });

    // The text box, its clipped scroll view and the long text inside.
    Object* box = Node(group, "TextBox", {-15, -40 - kTextHeight / 2});
    ui::Sprite* paper = AddSprite(box, "panel_row", kTextWidth + 40, kTextHeight + 20, kTextBox);
    paper->SetType(ui::SpriteType::Sliced);
    paper->SetDepth(2);
    Object* scroll = Node(box, "Text");
    auto* clip = scroll->AddComponent<ui::Panel>();
    clip->SetDepth(kTermsDepth + 1);  // over the card's own panel
    clip->SetClipping(ui::Clipping::SoftClip);
    clip->SetClipRegion({0.0f, 0.0f, kTextWidth, kTextHeight});
    auto* view = scroll->AddComponent<ui::ScrollView>();
    // The label's top-centre pivot sits at y = 125, the upper edge of the clip region, so the text
    // opens at its first line and runs out of view downwards.
    Object* body = Node(scroll, "Label", {0, kTextHeight / 2});
    ui::Label* words = AddLabel(body, part.text, 22, kInk);
    words->SetPivot({0.5f, 1.0f});
    words->SetSize(kTextWidth - 36.0f, kTextContentHeight);
    words->SetOverflow(ui::LabelOverflow::ClampContent);
    words->SetMultiLine(true);
    words->SetDepth(1);
    // The box itself takes the drags: it stays where it is while the text moves.
    box->AddComponent<ui::Collider>();
    box->AddComponent<ui::DragSurface>()->scrollView = view;
    manager->*part.scrollView = view;
    manager->*part.travel = kTextContentHeight - kTextHeight;

    // The scroll bar beside the box: the thumb runs from -64 down to -320 under its origin.
    Object* bar = Node(group, "Scroll", {kTextWidth / 2 + 20, 24});
    // The track covers exactly the thumb's reach: 296 is 256 units of thumb travel plus 40 of
    // thumb height, centred on -192, the middle of -64 and -320.
    ui::Sprite* track = AddSprite(Node(bar, "track", {0, -192}), "start_scroll_track", 12, 296);
    track->SetType(ui::SpriteType::Sliced);
    track->SetDepth(3);
    Object* thumb = Node(bar, "thumb", {0, StartManager::ThumbY(0.0f)});
    AddSprite(thumb, "start_scroll_thumb", 14, 40)->SetDepth(4);
    manager->*part.thumb = thumb;

    // The box to tick, with its caption; the whole line takes the tap.
    Object* line = Node(group, part.boxName, {-15, -kTextHeight - 90});
    Object* square = Node(line, "box", {-220, 0});
    AddSprite(square, "start_checkbox", 48, 48)->SetDepth(3);
    Object* tick = Node(square, "check");
    AddSprite(tick, "start_check", 48, 48)->SetDepth(4);
    // Hidden to match m_IsTerms and m_IsPrivacy, which start false.
    tick->SetActive(false);
    ui::Label* caption = card_parts::Text(Node(line, "Label", {-180, 0}), part.boxCaption, 26, kInk, 440, 44);
    caption->SetPivot({0.0f, 0.5f});
    caption->SetDepth(3);
    // The line node carries no sprite or label itself, so its collider gets an explicit size: 540
    // x 60, as wide as the paper above.
    line->AddComponent<ui::Collider>()->size = {kTextWidth + 40, 60};
    line->AddComponent<ui::Button>()->onClick.push_back(
        ui::ClickEntry::Call([manager, onTick = part.onTick] { (manager->*onTick)(); }));
}

Object* BuildTermsPopup(Object* root, StartManager* manager) {
    Object* popup = Node(root, "Panel_Terms");
    popup->AddComponent<ui::Panel>()->SetDepth(kTermsDepth);
    Object* card = card_parts::BuildCard(popup, 660, 1160);
    card_parts::Text(Node(card, "Label_Title", {0, 520}), "Qelvo 이용 동의", 40, card_parts::kInk, 560, 56);
    card_parts::Text(Node(card, "Label_Body", {0, 466}), "아래 두 가지에 모두 동의하면 게임이 시작됩니다.", 22,
                     {0.45f, 0.36f, 0.28f, 1.0f}, 600, 36);
    // The two parts stand 490 apart. The tap area of the first one's tick line ends 370 below its
    // heading, at y = 30, which clears the second heading at -90.
    BuildConsentPart(card, manager,
                     {"terms", "서비스 이용약관 (필수)", kTermsText, "terms_default", "이용약관에 동의합니다", 400,
                      &StartManager::OnTermsDefault, &StartManager::OpenLink_serviceko, &StartManager::m_scroll_term,
                      &StartManager::m_scroll_term_travel, &StartManager::m_scroll_term_bar});
    BuildConsentPart(card, manager,
                     {"privacy", "개인정보 수집 및 이용 (필수)", kPrivacyText, "privacy_default",
                      "개인정보 수집 및 이용에 동의합니다", -90, &StartManager::OnPrivacyDefault,
                      &StartManager::OpenLink_policyko, &StartManager::m_scroll_privacy,
                      &StartManager::m_scroll_privacy_travel, &StartManager::m_scroll_privacy_bar});
    popup->SetActive(false);
    return popup;
}

}  // namespace

void StartScene::Register() { engine::Scenes::Register(std::string(kName), [] { Build(); }); }

Object* StartScene::Build() {
    ui::UIRoot* uiRoot = ui::UIRoot::CreateWithCamera();
    Object* root = uiRoot->GetObject();
    Object* background = Node(root, "Background");
    background->AddComponent<ui::Panel>()->SetDepth(0);
    AddSprite(background, "start_bg", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight);

    Object* logo = BuildLogo(root);
    // The controller goes on last so that its OnCreate finds the tree it binds.
    auto* manager = root->AddComponent<StartManager>();
    // These members are filled after AddComponent has returned, so code that runs inside
    // AddComponent cannot rely on them.
    manager->m_uiroot = uiRoot;
    manager->m_CI_ani = logo->GetComponent<engine::Animation>();
    // Built after the controller because the click handlers capture the manager and the builder
    // writes the scroll views and thumbs into it.
    manager->m_termsObj = BuildTermsPopup(root, manager);
    return root;
}
