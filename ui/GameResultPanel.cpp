/*
 * Turns a lost game into one answer: Open lays the offer out from ContinueOfferLayout and clears
 * what an earlier opening left, and the button handlers either close with an answer or ask AdMgr
 * for a video. A video's reward does not arrive with its answer; the answer only starts an AdWait,
 * and OnFrame, which advances these waits, then reads the reward flag on Account and closes or
 * pays carats. L_btn_click and R_btn_click lock the buttons meanwhile. Each way out sets `result`
 * and the fade's delay before it calls Close.
 */
#include "ui/GameResultPanel.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"
#include "play/screens/ContinueScreen.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/ranking/RankingMgr.h"
#include "ui/ShopPanel.h"
#include "ui/framework/PanelUtility.h"
#include "ui/offer/ContinueOfferLayout.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/RewardObj.h"

namespace {

using engine::Object;

// The face the game scene's controller knows the offer by.
class GameResultScreenLink : public ContinueScreen {
public:
    // The panel is looked up at each call, so the link and the panel may be added to the object in
    // either order.
    void Open(int result, int continue_count, bool continue_ad) override {
        if (GameResultPanel* offer = GetObject()->GetComponent<GameResultPanel>()) {
            offer->Open(result, continue_count, continue_ad);
        }
    }
    void SetCallback(ScreenCallback onClose) override {
        if (GameResultPanel* offer = GetObject()->GetComponent<GameResultPanel>()) offer->SetCallback(std::move(onClose));
    }
};

// Null when the path is missing as well as when the object has no such component; users of the
// stored references check for that.
template <typename T>
T* ComponentAt(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void Log(std::string_view event) { FirebaseMgr::Instance()->FirebaseLog(event); }

// A part the tree does not have is passed over.
void SetShown(const engine::Ref<Object>& object, bool shown) {
    if (Object* present = object.Get()) present->SetActive(shown);
}

}  // namespace

GameResultPanel* GameResultPanel::Create(Object& parent) {
    // Its parts are found at once, also inside a scene's builder: the caller opens it next.
    engine::Engine::ImmediateCreation now;
    Object* tree = offer_template::Build(&parent);
    tree->AddComponent<GameResultScreenLink>();
    return tree->AddComponent<GameResultPanel>();
}

ContinueScreen* GameResultPanel::Screen() { return GetObject()->GetComponent<GameResultScreenLink>(); }

// Finds the parts by path once and wires the buttons. The two video buttons are held both as
// objects, to show or hide them, and as components, to switch their touch.
void GameResultPanel::OnCreate() {
    Panel::OnCreate();
    Object& root = *GetObject();
    fade = root.GetComponent<ui::TweenAlpha>();
    failGroup = root.Find(offer_template::kFailGroup);
    priceLabel = ComponentAt<ui::Label>(root, offer_template::kPriceLabel);
    myqelvo = ComponentAt<ui::Label>(root, offer_template::kBalanceLabel);
    caratCover = root.Find(offer_template::kCaratCover);
    adButton = root.Find(offer_template::kAdButton);
    adClick = ComponentAt<ui::Button>(root, offer_template::kAdButton);
    adPulse = ComponentAt<ui::TweenScale>(root, offer_template::kAdButtonImage);
    adCover = root.Find(offer_template::kAdButtonCover);
    plusButton = root.Find(offer_template::kPlusButton);
    plusClick = ComponentAt<ui::Button>(root, offer_template::kPlusButton);
    plusPulse = ComponentAt<ui::TweenScale>(root, offer_template::kPlusButtonImage);
    plusCover = root.Find(offer_template::kPlusButtonCover);
    badge = root.Find(offer_template::kBadge);
    badgeLabel = ComponentAt<ui::Label>(root, offer_template::kBadgeLabel);

    BindPopupButton(root, offer_template::kCaratButton, [this] { OnClickCaratContinue(); });
    BindPopupButton(root, offer_template::kAdButton, [this] { OnClickAdContinue(); });
    BindPopupButton(root, offer_template::kPlusButton, [this] { OnClickPlus30(); });
    BindPopupButton(root, offer_template::kGiveUpButton, [this] { OnClickClose(); });
    BindPopupButton(root, offer_template::kShopButton, [this] { OnClickStore(true); });
}

void GameResultPanel::OnTeardown() {
    // Dropped before the base teardown, so nothing that runs there can report through it.
    callback = nullptr;
    ResultPanel::OnTeardown();
}

void GameResultPanel::Open(int /*result*/, int continue_count, bool /*continue_ad*/) {
    Panel::Open();
    popup_sound::Opened();
    ShowBalance();
    // A paid video leaves the delay at 0.3 s; without this the next opening would inherit it.
    SetFadeDelay(0.0f);
    // The answer that stands if the offer closes without any button setting another.
    result = MessageResult::No;

    AdMgr* ads = AdMgr::Instance();
    // Ad readiness as it is at this moment. OnFrame checks the video buttons again later, but the
    // badge is decided only here.
    const ContinueOfferLayout layout =
        ContinueOfferLayout::For(continue_count, ads->CheckRewardAD(), ads->Check_rewardedInterstitialAd());
    m_continue_count = continue_count;
    SetShown(failGroup, true);
    // Kept because OnClickCaratContinue compares the balance with the price shown.
    _continue_qelvo = layout.price;
    if (ui::Label* price = priceLabel.Get()) price->SetText(std::to_string(_continue_qelvo));

    // Waits of an earlier opening do not reach into this one.
    countdown.Stop();
    check_ad.Stop();
    m_viewvideo.Stop();
    m_viewvideo_ad.Stop();
    m_viewvideo_rewardInterstitialAd.Stop();
    shopopen = false;
    // The covers come off before the status calls below, which put the video button's cover back
    // when no video is ready.
    SetShown(caratCover, false);
    SetShown(adCover, false);

    SetShown(adButton, layout.adContinueShown);
    SetShown(plusButton, layout.plus30Shown);
    if (layout.adContinueShown) CheckVideoADStatus(layout.adContinueOn);
    if (layout.plus30Shown) CheckVideoADStatus_AD(layout.plus30On);
    ShowBadge(layout.badgeShown);
    if (layout.badgeShown) countdown.Start();
    // Read after Start, so the label does not show a number left from an earlier opening.
    if (ui::Label* seconds = badgeLabel.Get()) seconds->SetText(std::to_string(countdown.SecondsShown()));

    // A carat press leaves its flag set when it closes the offer; still set here, it would make
    // every button of the new opening dead.
    L_btn_click = false;
    R_btn_click = false;
}

// ---- The buttons ----

void GameResultPanel::OnClickCaratContinue() {
    if (!isOpened || ButtonPending()) return;
    popup_sound::Confirmed();
    // A balance equal to the price is enough: 50 carats pay a price of 50, 49 lead to the shop.
    // Nothing is deducted here.
    if (Account::Instance()->m_myqelvo < _continue_qelvo) {
        OnClickStore(false);
        return;
    }
    // Set only after the shortage branch, because OnClickStore refuses while a button is pending.
    L_btn_click = true;
    OnClickResume();
}

// Checks neither the balance nor a pending button; OnClickCaratContinue does both before calling.
void GameResultPanel::OnClickResume() {
    result = MessageResult::Yes;
    SetFadeDelay(0.0f);
    Close();
    popup_sound::Confirmed();
}

void GameResultPanel::OnClickClose() {
    if (!isOpened || ButtonPending()) return;
    SetFadeDelay(0.0f);
    result = MessageResult::No;
    popup_sound::Cancelled();
    Close();
}

void GameResultPanel::OnClickAdContinue() {
    if (!isOpened || ButtonPending()) return;
    // Keeps the rewarded interstitial from starting while the video is awaited. FollowUpAdContinue
    // or GiveUpWaitingForVideo lets the count go on.
    countdown.Stop();
    R_btn_click = true;
    SetShown(caratCover, true);
    SetShown(adCover, true);
    popup_sound::Confirmed();
    Log("result_continue_click");
    // The wait and the overlay start before the video is asked for: if the answer came within that
    // call, OnVideoAnswer would find both there to end. Started afterwards, they would outlast the
    // answer.
    check_ad.Start();
    StartLoading();
    AskVideo(&GameResultPanel::m_viewvideo);
}

// A rewarded video of the offer's spot; its answer starts `followUp` (the ad continue's or the +30's).
void GameResultPanel::AskVideo(AdWait GameResultPanel::*followUp) {
    // The answer may come after the offer is gone, so the callback holds a reference and looks the
    // panel up then. Playing is not a final answer and is skipped; of the others, only Close
    // counts as a video that may have paid.
    engine::Ref<GameResultPanel> self(this);
    AdMgr::Instance()->ShowRewardAd(
        [self, followUp](AdMgr::ADRewardType answer) {
            GameResultPanel* offer = self.Get();
            if (offer != nullptr && answer != AdMgr::ADRewardType::Playing) {
                offer->OnVideoAnswer(answer == AdMgr::ADRewardType::Close, followUp);
            }
        },
        kVideoSpot);
}

// Leaves the countdown alone, since the badge belongs to the first two continues and this button
// to the later ones.
void GameResultPanel::OnClickPlus30() {
    if (!isOpened || ButtonPending()) return;
    R_btn_click = true;
    popup_sound::Confirmed();
    Log("result_plus30_click");
    check_ad.Start();
    StartLoading();
    AskVideo(&GameResultPanel::m_viewvideo_ad);
}

void GameResultPanel::OnVideoAnswer(bool closed, AdWait GameResultPanel::*followUp) {
    // Closed: its reward is read a moment later. Not shown (none ready): nothing to read.
    if (closed) (this->*followUp).Start();
    // The buttons work again from here, before the reward is read. Stopping check_ad below keeps
    // the no-answer warning from following an answer; an answer that comes after the warning still
    // starts its follow-up.
    R_btn_click = false;
    SetShown(caratCover, false);
    check_ad.Stop();
    EndLoading();
}

// `btnclick` is false when a carat press leads here, as that press has already played the sound.
void GameResultPanel::OnClickStore(bool btnclick) {
    if (!isOpened || ButtonPending()) return;
    if (btnclick) popup_sound::Confirmed();
    // Made on first use under the offer's parent, beside the offer rather than inside it, and
    // reused from then on.
    if (!shopPanel) {
        if (Object* parent = GetObject()->Parent()) shopPanel = ShopPanel::Create(*parent);
    }
    ShopPanel* shop = shopPanel.Get();
    if (shop == nullptr) return;
    shop->Open(kCaratTab);
    shopopen = true;
    // The interstitial must not start over the open shop; the callback below resumes the count.
    countdown.Stop();
    engine::Ref<GameResultPanel> self(this);
    shop->SetCallback([self](MessageResult answer) {
        GameResultPanel* offer = self.Get();
        if (offer == nullptr || answer != MessageResult::Yes) return;
        offer->shopclose();
        offer->ShowBalance();
        offer->ResumeCountdownWhileBadgeShown();
    });
}

// EndLoading only closes the overlay, so a later wait can open the same one again.
void GameResultPanel::StartLoading() {
    if (LoadingPanel* loading = LoadingObj.Get()) {
        loading->Open();
        return;
    }
    LoadingObj = PanelUtility::CreatePanel<LoadingPanel>(std::string(LoadingPanel::kTemplate));
}

void GameResultPanel::EndLoading() {
    if (LoadingPanel* loading = LoadingObj.Get()) loading->Close();
}

// ---- Each frame ----

void GameResultPanel::OnFrame() {
    // No wait or countdown advances while the offer is closed.
    if (!isOpened) return;
    Account* account = Account::Instance();
    AdMgr* ads = AdMgr::Instance();
    // Whoever clears the purchase flag first, the balance follows the shop's sales.
    if (shopopen || account->m_shopbuyqelvo) ShowBalance();

    const float gameSeconds = engine::Time::DeltaTime();
    if (m_viewvideo.Advance(gameSeconds)) FollowUpAdContinue();
    // FollowUpAdContinue closes the offer when the video paid; the rest of the frame must not act
    // on a closed offer.
    if (!isOpened) return;
    if (m_viewvideo_ad.Advance(gameSeconds)) FollowUpPlus30();

    // While a reward waits to be read the buttons keep their state. Otherwise readiness is
    // followed every frame, for the ad continue at counts 0 and 1 and for the +30 button from 2
    // on.
    if (!account->m_videoview_result) {
        if (m_continue_count < ContinueOfferLayout::kVideoContinues) {
            CheckVideoADStatus(ads->CheckRewardAD());
        } else {
            CheckVideoADStatus_AD(ads->CheckRewardAD());
        }
    }

    if (countdown.Advance(gameSeconds, ads->isShowingAd)) {
        // Hidden first: a badge out of view is what stops ResumeCountdownWhileBadgeShown from
        // bringing a finished countdown back.
        ShowBadge(false);
        StartRewardedInterstitial();
    } else if (countdown.IsRunning()) {
        if (ui::Label* seconds = badgeLabel.Get()) seconds->SetText(std::to_string(countdown.SecondsShown()));
    }

    // The rewarded interstitial's answer is read in real time.
    if (m_viewvideo_rewardInterstitialAd.Advance(engine::Time::RealDeltaTime()) &&
        account->m_videoview_result_Rewardedinterstitial) {
        account->m_videoview_result_Rewardedinterstitial = false;
        AnswerVideoPaid("result_continue_count");
        return;
    }

    if (check_ad.Advance(gameSeconds)) GiveUpWaitingForVideo();
}

// The flag is cleared before the answer goes out, so one reward pays one continue. Without a
// reward the offer stays open, and the countdown and the button go on as before.
void GameResultPanel::FollowUpAdContinue() {
    Account* account = Account::Instance();
    if (account->m_videoview_result) {
        account->m_videoview_result = false;
        CheckVideoADStatus(false);
        AnswerVideoPaid("result_continue");
        return;
    }
    ResumeCountdownWhileBadgeShown();
    CheckVideoADStatus(AdMgr::Instance()->CheckRewardAD());
}

// Unlike the ad continue this keeps the offer open: the carats are added and saved here, so a
// balance of 70 becomes 100 and can pay for a carat continue at once. The flag is cleared whether
// or not it was set.
void GameResultPanel::FollowUpPlus30() {
    Account* account = Account::Instance();
    const bool paid = account->m_videoview_result;
    account->m_videoview_result = false;
    CheckVideoADStatus_AD(AdMgr::Instance()->CheckRewardAD());
    if (!paid) return;
    SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_reward);
    // A popup of its own for each reward: the last one may still be up.
    rewardObj = PanelUtility::CreatePanel<RewardObj>(std::string(RewardObj::kTemplate));
    if (RewardObj* popup = rewardObj.Get()) popup->Open(std::to_string(kPlusCarats), false, 0, "");
    account->m_myqelvo += kPlusCarats;
    SaveDataUtility::Save();
    ShowBalance();
    account->m_resultviewad_30 = true;
    Log("result_plus30");
}

// The player did not ask for this ad, so there is no overlay, no button lock and no five-second
// limit. An answer other than Close is ignored.
void GameResultPanel::StartRewardedInterstitial() {
    engine::Ref<GameResultPanel> self(this);
    AdMgr::Instance()->ShowRewardedInterstitialAd([self](AdMgr::ADRewardType answer) {
        GameResultPanel* offer = self.Get();
        if (offer != nullptr && answer == AdMgr::ADRewardType::Close) offer->m_viewvideo_rewardInterstitialAd.Start();
    });
}

// The ad button's own cover is not touched here; the check in OnFrame sets it again by whether a
// video is ready.
void GameResultPanel::GiveUpWaitingForVideo() {
    L_btn_click = false;
    R_btn_click = false;
    AdMgr::Instance()->ReLoadRewardAD();
    EndLoading();
    RankingMgr::Instance()->PlayWarningPanel(RankingMgr::Warning::AdNoAnswer);
    SetShown(caratCover, false);
    ResumeCountdownWhileBadgeShown();
}

void GameResultPanel::AnswerVideoPaid(std::string_view event) {
    Log(event);
    SetFadeDelay(kPaidAdFadeDelay);
    result = MessageResult::ADOk;
    Close();
}

// ---- The parts ----

void GameResultPanel::CheckVideoADStatus(bool on) { SetVideoButton(adCover, adPulse, adClick, on); }

void GameResultPanel::CheckVideoADStatus_AD(bool on) { SetVideoButton(plusCover, plusPulse, plusClick, on); }

// Safe to repeat with the same value, which OnFrame does every frame: the pulse is started only
// when it is not running, as a restart each frame would hold it at its beginning.
void GameResultPanel::SetVideoButton(engine::Ref<Object>& cover, engine::Ref<ui::TweenScale>& pulse,
                                     engine::Ref<ui::Button>& button, bool on) {
    SetShown(cover, !on);
    if (ui::TweenScale* scale = pulse.Get()) {
        scale->SetEnabled(on);
        if (on && !scale->IsRunning()) scale->PlayForward();
        // An idle button rests at its own size under its cover.
        if (!on) scale->GetObject()->SetLocalScale(engine::Vec3::One());
    }
    if (ui::Button* click = button.Get()) click->SetColliderEnabled(on);
}

void GameResultPanel::ShowBalance() {
    if (ui::Label* balance = myqelvo.Get()) balance->SetText(std::to_string(Account::Instance()->m_myqelvo));
}

void GameResultPanel::ShowBadge(bool shown) { SetShown(badge, shown); }

// Reads the badge's own switch, not whether its parents are in view.
bool GameResultPanel::BadgeShown() const {
    const Object* shown = badge.Get();
    return shown != nullptr && shown->ActiveSelf();
}

// The badge doubles as the record that a countdown is still due: it is hidden when the count has
// ended or when this opening had none.
void GameResultPanel::ResumeCountdownWhileBadgeShown() {
    if (BadgeShown()) countdown.Resume();
}

void GameResultPanel::SetFadeDelay(float delay) {
    if (ui::TweenAlpha* tween = fade.Get()) tween->delay = delay;
}
