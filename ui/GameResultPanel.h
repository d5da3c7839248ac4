#pragma once
// GameResultPanel ("Panel_GameResult"): the continue offer after a lost stage or classic game. It
// offers to play on for carats (the price rises with each continue: ContinueOfferLayout), by a
// rewarded video during the first two continues, or to give up; from the third continue on the video
// pays 30 carats instead. While a rewarded interstitial is held during the first two continues, a
// countdown from 6 shows it by itself unless the player acts first. The shop opens over the offer
// for carats, and the balance follows what is bought there.
//
// The answer goes once to the one-shot callback: Yes (the game scene charges the carats), ADOk (a
// video paid the continue) or No (give up, also the back key's answer). While the answer of a carat
// press or of a video is awaited the other buttons do nothing; a video that does not answer within
// 5 s is given up with a warning, and the buttons work again. Closes at once.

#include <string_view>

#include "platform/engine/Ref.h"
#include "play/screens/MessageResult.h"
#include "ui/framework/Panel.h"
#include "ui/offer/AdWait.h"
#include "ui/offer/OfferCountdown.h"
#include "ui/offer/OfferTemplate.h"

namespace ui {
class Button;
class Collider;
class Label;
class TweenAlpha;
class TweenScale;
}  // namespace ui

class ContinueScreen;
class LoadingPanel;
class RewardObj;
class ShopPanel;

class GameResultPanel : public ResultPanel {
public:
    static constexpr std::string_view kName = offer_template::kName;
    // The rewarded-ad spot of the offer's videos; its reward raises Account::m_videoview_result.
    static constexpr int kVideoSpot = 3;
    static constexpr int kCaratTab = 1;
    static constexpr int kPlusCarats = 30;
    // A closed video's reward is read this long after the close.
    static constexpr float kAnswerWait = 0.01f;
    // How long a video that was asked for may take to answer.
    static constexpr float kAdWatchSeconds = 5.0f;
    // The fade's delay when a paid video closes the offer.
    static constexpr float kPaidAdFadeDelay = 0.3f;

    // The offer as a new, closed panel under `parent`.
    static GameResultPanel* Create(engine::Object& parent);
    // The face the game scene's controller opens it through.
    ContinueScreen* Screen();

    void OnCreate() override;
    // Opened only by the game over.
    void OnBegin() override {}
    void OnFrame() override;
    // A scene that goes takes the offer with it: that is no answer of the player's.
    void OnTeardown() override;
    // `result` is not read; `continue_count` continues were used in this game; `continue_ad` is
    // kept for the game's call (the price is the same either way).
    void Open(int result, int continue_count, bool continue_ad);
    using ResultPanel::Open;

    // The buttons.
    void OnClickCaratContinue();
    void OnClickAdContinue();
    void OnClickPlus30();
    void OnClickClose();
    void OnClickStore(bool btnclick);
    // The carat continue once the balance covers the price: answers Yes.
    void OnClickResume();
    void shopclose() { shopopen = false; }
    // The loading overlay "loading" over the offer while a video is awaited.
    void StartLoading();
    void EndLoading();

    bool ButtonPending() const { return L_btn_click || R_btn_click; }
    const OfferCountdown& Countdown() const { return countdown; }

    int _continue_qelvo = 0;
    int m_continue_count = 0;
    bool shopopen = false;
    bool L_btn_click = false;
    bool R_btn_click = false;

    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<RewardObj> rewardObj;
    engine::Ref<LoadingPanel> LoadingObj;

private:
    // The ad continue and the +30 button on or off: the cover, the pulse and the touch.
    void CheckVideoADStatus(bool on);
    void CheckVideoADStatus_AD(bool on);
    void SetVideoButton(engine::Ref<engine::Object>& cover, engine::Ref<ui::TweenScale>& pulse,
                        engine::Ref<ui::Button>& button, bool on);
    void ShowBalance();
    void ShowBadge(bool shown);
    bool BadgeShown() const;
    void ResumeCountdownWhileBadgeShown();
    void SetFadeDelay(float delay);
    void AnswerVideoPaid(std::string_view event);
    // The final answer of a video asked for by a button: `followUp` waits to read its reward.
    void AskVideo(AdWait GameResultPanel::*followUp);
    void OnVideoAnswer(bool closed, AdWait GameResultPanel::*followUp);
    void StartRewardedInterstitial();
    void FollowUpAdContinue();
    void FollowUpPlus30();
    void GiveUpWaitingForVideo();

    OfferCountdown countdown;
    AdWait check_ad{kAdWatchSeconds};
    AdWait m_viewvideo{kAnswerWait};
    AdWait m_viewvideo_ad{kAnswerWait};
    AdWait m_viewvideo_rewardInterstitialAd{kAnswerWait};

    engine::Ref<ui::TweenAlpha> fade;
    engine::Ref<engine::Object> failGroup;
    engine::Ref<ui::Label> priceLabel;
    engine::Ref<ui::Label> myqelvo;
    engine::Ref<engine::Object> caratCover;
    engine::Ref<engine::Object> adButton;
    engine::Ref<ui::Button> adClick;
    engine::Ref<ui::TweenScale> adPulse;
    engine::Ref<engine::Object> adCover;
    engine::Ref<engine::Object> plusButton;
    engine::Ref<ui::Button> plusClick;
    engine::Ref<ui::TweenScale> plusPulse;
    engine::Ref<engine::Object> plusCover;
    engine::Ref<engine::Object> badge;
    engine::Ref<ui::Label> badgeLabel;
};
