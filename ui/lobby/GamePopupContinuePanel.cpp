/*
 * Builds the lobby's continue popup and runs its two ways of paying. BuildContinuePopup makes the
 * widget tree, OnCreate finds its parts by path and binds the buttons, and Open resets the state
 * for a new showing. The carat button charges the balance, saves and closes with Ok in one go. The
 * video button only starts a video; its answer starts a short wait, after which OnFrame reads the
 * reward flag in Account and closes with Ok if it is set. Both handlers test L_btn_click and
 * R_btn_click, so one offer cannot start while the other is under way.
 */
#include "ui/lobby/GamePopupContinuePanel.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "ui/ShopPanel.h"
#include "ui/shop/ShopTemplate.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/PopupTemplates.h"

namespace {

using engine::Object;
using namespace template_parts;

// Prefix of the paths OnCreate looks up. The child names given in BuildContinuePopup and the path
// strings in OnCreate must change together, or the parts are not found.
constexpr const char* kCard = "Group_Content/Sprite_Background/";
constexpr engine::Color kInk{0.29f, 0.20f, 0.13f, 1.0f};
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 580.0f;

// Without a FirebaseMgr the event is dropped, so callers need no check of their own.
void Log(std::string_view event) {
    if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->FirebaseLog(event);
}

// The text starts empty because LocalizedLabel supplies it from `key`; shrinking keeps a long
// translation inside width x height.
ui::Label* KeyLabel(Object* object, const char* key, int fontSize, engine::Color colour, float width, float height) {
    ui::Label* label = AddLabel(object, "", fontSize, colour);
    label->SetSize(width, height);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(4);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

// One of the two offers: a big button with its icon on the left and its caption on the right.
Object* OfferButton(Object* parent, const char* name, const char* sprite, float y, const char* icon) {
    // This only makes the button pressable. What a press does is bound in OnCreate, by the
    // button's name.
    Object* button = Child(parent, name, {0.0f, y, 0.0f});
    button->AddComponent<ui::Collider>()->size = {440.0f, 110.0f};
    button->AddComponent<ui::Button>()->pressScale = true;
    Object* face = Child(button, "Btnimg");
    AddSliced(face, sprite, 440.0f, 110.0f, 3, 32.0f);
    // The icon, 64 wide and centred at -150, ends at -118. The captions the caller adds are 300
    // wide and centred at 40, so they start at -110 and stay clear of it.
    AddSprite(Child(face, "icon", {-150.0f, 0.0f, 0.0f}), icon, 64.0f, 64.0f)->SetDepth(4);
    return button;
}

Object* BuildContinuePopup(Object* parent) {
    Object* root = engine::CreateObject("Panel_popup_Continue", parent);
    root->AddComponent<ui::Panel>()->SetDepth(popup_templates::kPopupDepth);

    Object* backdrop = Child(root, "Backdrop");
    AddSprite(backdrop, "white", 720.0f, 1280.0f, {0.02f, 0.03f, 0.08f, 0.55f})->SetMaterial("Sprite");
    backdrop->AddComponent<ui::GrabPass>()->color = {0.55f, 0.58f, 0.70f, 1.0f};
    // No action is bound to the backdrop: its collider takes presses beside the card, and they do
    // not close the popup.
    backdrop->AddComponent<ui::Collider>();

    Object* content = Child(root, "Group_Content");
    // The tween sits on Group_Content rather than on the root, so the card grows from 85% while
    // the backdrop keeps its full size.
    auto* grow = content->AddComponent<ui::TweenScale>();
    grow->from = {0.85f, 0.85f, 1.0f};
    grow->to = engine::Vec3::One();
    grow->duration = 0.15f;
    grow->method = ui::TweenMethod::EaseOut;
    Object* card = Child(content, "Sprite_Background");
    ui::Sprite* face = AddSprite(card, "panel_popup", kCardWidth, kCardHeight);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({48, 48, 48, 48});
    face->SetDepth(1);
    card->AddComponent<ui::Collider>()->size = {kCardWidth, kCardHeight};

    KeyLabel(Child(card, "Label", {0.0f, 225.0f, 0.0f}), "lobby_continue_title", 40, kInk, 440.0f, 60.0f);
    ui::Label* stage = AddLabel(Child(card, "Label_Stage", {0.0f, 165.0f, 0.0f}), "", 32, {0.55f, 0.36f, 0.18f, 1.0f});
    stage->SetSize(440.0f, 44.0f);
    stage->SetDepth(4);

    // The balance, with the shop's plus beside it.
    Object* carat = Child(card, "carat", {0.0f, 95.0f, 0.0f});
    Object* box = Child(carat, "bg");
    ui::Sprite* boxArt = AddSprite(box, "panel_dark", 240.0f, 64.0f);
    boxArt->SetType(ui::SpriteType::Sliced);
    boxArt->SetBorder({24, 24, 24, 24});
    boxArt->SetDepth(2);
    AddSprite(Child(box, "icon", {-90.0f, 0.0f, 0.0f}), "icon_carat", 44.0f, 44.0f)->SetDepth(3);
    ui::Label* balance = AddLabel(Child(box, "Label", {20.0f, 0.0f, 0.0f}), "0", 32, engine::Color::White());
    balance->SetSize(160.0f, 48.0f);
    balance->SetDepth(3);
    Object* plus = Child(carat, "Button_plus", {150.0f, 0.0f, 0.0f});
    AddSprite(plus, "button_circle_green", 60.0f, 60.0f)->SetDepth(2);
    AddSprite(Child(plus, "icon"), "icon_plus", 36.0f, 36.0f)->SetDepth(3);
    plus->AddComponent<ui::Collider>()->size = {60.0f, 60.0f};
    plus->AddComponent<ui::Button>()->pressScale = true;

    // 300 high around y = -100, the row spans -250 to 50 on the card, below the balance box, which
    // ends at 95 - 32 = 63. The two offers, 110 high at 70 and -70, leave 30 between them.
    Object* inner = Child(card, "inner_Background", {0.0f, -100.0f, 0.0f});
    ui::Sprite* innerArt = AddSprite(inner, "panel_row", 500.0f, 300.0f);
    innerArt->SetType(ui::SpriteType::Sliced);
    innerArt->SetBorder({24, 24, 24, 24});
    innerArt->SetDepth(2);
    Object* byCarats = OfferButton(inner, "Button_carat", "button_green", 70.0f, "icon_carat");
    // The caption is made from the same constant OnClickCarat charges, so the price shown and the
    // price taken cannot differ.
    ui::Label* price = AddLabel(Child(byCarats, "Label", {40.0f, 0.0f, 0.0f}),
                                std::to_string(GamePopupContinuePanel::kPrice), 44, engine::Color::White());
    price->SetSize(300.0f, 70.0f);
    price->SetEffect(ui::LabelEffect::Outline);
    price->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    price->SetDepth(4);
    Object* byVideo = OfferButton(inner, "Button_ads", "button_orange", -70.0f, "icon_ad");
    ui::Label* watch = KeyLabel(Child(byVideo, "Label", {40.0f, 0.0f, 0.0f}), "lobby_continue_ad", 34,
                                engine::Color::White(), 300.0f, 70.0f);
    watch->SetEffect(ui::LabelEffect::Outline);
    watch->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    // Depth 5 puts the grey cover over the button's art (3), icon and caption (4). It starts
    // hidden, and CheckVideoADStatus switches it.
    Object* cover = Child(byVideo->Find("Btnimg"), "cover");
    ui::Sprite* coverArt = AddSprite(cover, "button_grey", 440.0f, 110.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    coverArt->SetType(ui::SpriteType::Sliced);
    coverArt->SetBorder({32, 32, 32, 32});
    coverArt->SetDepth(5);
    cover->SetActive(false);

    Object* cross = Child(card, "Button_exit", {kCardWidth / 2.0f - 34.0f, kCardHeight / 2.0f - 34.0f, 0.0f});
    AddSprite(cross, "button_circle_red", 64.0f, 64.0f)->SetDepth(3);
    AddSprite(Child(cross, "icon"), "icon_close", 40.0f, 40.0f)->SetDepth(4);
    cross->AddComponent<ui::Collider>()->size = {64.0f, 64.0f};
    cross->AddComponent<ui::Button>()->pressScale = true;
    return root;
}

std::string Path(const char* rest) { return std::string(kCard) + rest; }

// Below the shop's depth, while the shop is open over the popup.
constexpr int kUnderShopDepth = shop_template::kDepth - 5;

}  // namespace

// The template is registered under the folder plus kTemplate; a lookup has to use that full name.
void GamePopupContinuePanel::RegisterTemplate() {
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + std::string(kTemplate), BuildContinuePopup);
}

void GamePopupContinuePanel::OnCreate() {
    Panel::OnCreate();
    Object& popup = *GetObject();
    continueobj = popup.Find(Path("inner_Background/Button_carat"));
    continueobj_AD = popup.Find(Path("inner_Background/Button_ads"));
    continueobj_AD_cover = popup.Find(Path("inner_Background/Button_ads/Btnimg/cover"));
    // The collider is kept apart from the cover because the cover only changes the look; switching
    // the collider is what stops presses.
    if (Object* ad = continueobj_AD.Get()) AdBtn_collider = ad->GetComponent<ui::Collider>();
    if (Object* label = popup.Find(Path("carat/bg/Label"))) myqelvo = label->GetComponent<ui::Label>();
    if (Object* label = popup.Find(Path("Label_Stage"))) stageLabel = label->GetComponent<ui::Label>();
    BindPopupButton(popup, Path("inner_Background/Button_carat"), [this] { OnClickCarat(); });
    BindPopupButton(popup, Path("inner_Background/Button_ads"), [this] { OnClickAd(); });
    BindPopupButton(popup, Path("Button_exit"), [this] { OnClickExit(); });
    BindPopupButton(popup, Path("carat/Button_plus"), [this] { OnClickStore(true); });
}

// Clearing both click flags makes the popup usable again after an earlier payment, which leaves
// L_btn_click set. Cancel is preset, so only a path that pays reports Ok.
bool GamePopupContinuePanel::Open(int) {
    Panel::Open();
    L_btn_click = false;
    R_btn_click = false;
    popup_sound::Opened();
    result = MessageResult::Cancel;
    ShowBalance();
    if (ui::Label* stage = stageLabel.Get()) {
        const Account* account = Account::Instance();
        // With no saved stage, or a number of 0 or less, the line stays blank. Stage 12 with an
        // empty word in the account reads "Stage 12".
        const int kept = account->m_loadstage_data ? account->m_loadstage_data->stagenum : 0;
        const std::string& word = account->score_label_stage_key;
        stage->SetText(kept > 0 ? (word.empty() ? std::string("Stage") : word) + " " + std::to_string(kept) : std::string());
    }
    // Sets the video button's state at once instead of leaving it as it was until the next
    // OnFrame.
    CheckVideoADStatus(AdMgr::Instance()->CheckRewardAD());
    return true;
}

void GamePopupContinuePanel::SetCallback(ScreenCallback answer) {
    ResultPanel::SetCallback(std::move(answer));
    result = MessageResult::Cancel;
}

void GamePopupContinuePanel::ShowBalance() {
    if (ui::Label* label = myqelvo.Get()) label->SetText(std::to_string(Account::Instance()->MyQelvo()));
}

void GamePopupContinuePanel::SetDrawDepth(int depth) {
    if (ui::Panel* panel = GetObject()->GetComponent<ui::Panel>()) panel->SetDepth(depth);
}

// Cover and collider change together, so a greyed button is also a dead one.
void GamePopupContinuePanel::CheckVideoADStatus(bool available) {
    if (Object* cover = continueobj_AD_cover.Get()) cover->SetActive(!available);
    if (ui::Collider* collider = AdBtn_collider.Get()) collider->SetEnabled(available);
}

void GamePopupContinuePanel::OnClickCarat() {
    popup_sound::Confirmed();
    Account* account = Account::Instance();
    // Exactly 100 carats is enough and leaves 0; with 99 the shop opens and nothing is charged.
    // This return comes before the click flags are touched, so the player can press again after
    // buying.
    if (account->MyQelvo() < kPrice) {
        OnClickStore(false);
        return;
    }
    // A video asked for and not answered yet holds the carats back.
    if (L_btn_click || R_btn_click) return;
    // Stays set until the next Open, so a second press cannot charge twice.
    L_btn_click = true;
    account->MyQelvo(account->MyQelvo() - kPrice);
    // Whoever changes the balance says so, for the labels that show it.
    account->m_shopbuyqelvo = true;
    ShowBalance();
    // The reduced balance is saved before CloseWith reports Ok, so whoever gets the answer finds
    // the payment already stored.
    SaveDataUtility::Save();
    Log("lobbycontinue_carat");
    CloseWith(MessageResult::Ok);
}

void GamePopupContinuePanel::OnClickAd() {
    if (L_btn_click || R_btn_click) return;
    R_btn_click = true;
    Log("lobbycontinue_ad_click");
    popup_sound::Confirmed();
    // The answer may come after the popup is gone; the Ref then yields null and the callback does
    // nothing.
    engine::Ref<GamePopupContinuePanel> self(this);
    AdMgr::Instance()->ShowRewardAd(
        [self](AdMgr::ADRewardType answer) {
            GamePopupContinuePanel* popup = self.Get();
            if (popup == nullptr) return;
            // Close does not itself prove a reward, so it only starts the wait that OnFrame
            // counts. The other answers just free the buttons.
            if (answer == AdMgr::ADRewardType::Close) {
                popup->m_viewvideo_end = true;
                popup->m_viewvideo_cooltime = 0.0f;
            }
            popup->R_btn_click = false;
        },
        kAdSpot);
}

void GamePopupContinuePanel::OnFrame() {
    Account* account = Account::Instance();
    if (m_viewvideo_end) {
        // At 60 frames a second one frame adds about 0.017, already more than 0.01, so the flag is
        // normally read in the first OnFrame after the answer.
        m_viewvideo_cooltime += engine::Time::DeltaTime();
        if (m_viewvideo_cooltime > kVideoSettleSeconds) {
            m_viewvideo_end = false;
            if (account->m_videoview_startstagecontinue) {
                Log("lobbycontinue_ad_complete");
                // The flag is used up before closing, so one video pays for one continue.
                account->m_videoview_startstagecontinue = false;
                CloseWith(MessageResult::Ok);
                return;
            }
            // No reward came: the popup stays open, and the button shows whether another video is
            // ready.
            CheckVideoADStatus(AdMgr::Instance()->CheckRewardAD());
        }
    }
    // Availability can change while the popup is open, so it is asked for every frame, except
    // while a reward is still waiting to be taken.
    if (!account->m_videoview_startstagecontinue) CheckVideoADStatus(AdMgr::Instance()->CheckRewardAD());
}

void GamePopupContinuePanel::OnClickExit() {
    // A press that arrives once the popup is closed must not log, sound or answer again.
    if (!isOpened) return;
    Log("lobbycontinue_cancle");
    result = MessageResult::Cancel;
    popup_sound::Cancelled();
    Close();
}

// `btnclick` is true from the plus button. OnClickCarat passes false because it has already played
// the sound.
void GamePopupContinuePanel::OnClickStore(bool btnclick) {
    if (btnclick) popup_sound::Confirmed();
    // The shop is created on first use and reused later. It becomes a sibling of the popup, or its
    // child if the popup has no parent.
    if (!ShopPanel) {
        Object* popup = GetObject();
        // The leading :: is needed because the member ShopPanel hides the class of the same name.
        ShopPanel = ::ShopPanel::Create(popup->Parent() != nullptr ? *popup->Parent() : *popup);
    }
    ::ShopPanel* shop = ShopPanel.Get();
    if (shop == nullptr) return;
    shop->Open(1);
    shopopen = true;
    // The shop lies over the popup while open, and the shop's own popups over the shop.
    SetDrawDepth(kUnderShopDepth);
    engine::Ref<GamePopupContinuePanel> self(this);
    shop->SetCallback([self](MessageResult answer) {
        GamePopupContinuePanel* popup = self.Get();
        if (popup != nullptr && answer == MessageResult::Yes) popup->shopclose();
    });
}

// Puts the popup back at its normal depth and reads the balance again, since a purchase may have
// raised it.
void GamePopupContinuePanel::shopclose() {
    shopopen = false;
    SetDrawDepth(popup_templates::kPopupDepth);
    ShowBalance();
}
