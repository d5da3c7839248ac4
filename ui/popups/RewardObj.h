#pragma once
// RewardObj ("Prefab/UI/RewardObj"): shows a carat reward ("Carat x30") that its opener has already
// paid. When the opener allows it, the popup offers to double it: through its ad button (a
// rewarded video) or, when a rewarded interstitial is loaded, by itself after a countdown from 6.
// When a doubling pays, the popup shrinks, waits 0.3 s, grows again with the doubled amount, raises
// the opener's watch-more flag in the profile (the opener then pays the extra) and reports
// YesDouble instead of Yes.
//
// A close while a doubling is under way (during its animation, or in the moment between the ad's
// close and its answer) still settles it: the opener's flag is raised and the ad's reward flag
// cleared, so that the extra the player watched the ad for is not lost and the flag cannot pay a
// later opening.
//
// Opener ids: 1 the lobby's time bonus, 2 a stage's gauge reward, 3 the other modes' gauge reward,
// 9 the missions, 0 none.

#include <string>

#include "platform/engine/Routine.h"
#include "ui/framework/Panel.h"
#include "ui/popups/RewardAds.h"

namespace ui {
class Button;
class Collider;
class Label;
class TweenAlpha;
class TweenScale;
}  // namespace ui

class RewardObj : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "RewardObj";
    static constexpr float kCountdownSeconds = 6.0f;
    static constexpr float kAnswerWait = 0.01f;  // after an ad closes, before its reward flag is read
    static constexpr float kShrinkSeconds = 0.3f;

    void OnCreate() override;
    void OnFrame() override;
    // The base opening, then the filling, also when the popup was open already (the panel factory
    // opens it when it makes it).
    void Open(const std::string& icon_label, bool doubleon, int getspot, const std::string& icon_label_ad);
    using ResultPanel::Open;
    bool Close() override;
    // The close button.
    void CloseRewardObj();
    // The ad button: asks for the doubling video, unless the answer of one is still awaited.
    void MoreAdBtn();

    // The ad service (the game's stand-in unless a test sets its own; not owned).
    RewardAds* ads = nullptr;

    ui::Label* RewardLabel_shadow = nullptr;
    ui::TweenScale* m_tweenscale = nullptr;
    ui::TweenAlpha* m_tweenalpha = nullptr;
    engine::Object* ADBtn = nullptr;
    ui::TweenScale* AdBtn_ts = nullptr;
    ui::Button* AdBtn_btn = nullptr;
    engine::Object* AD_cover = nullptr;
    engine::Object* time_ad_obj = nullptr;
    ui::Label* time_ad_count = nullptr;

    bool m_viewvideo_end = false;
    float m_viewvideo_cooltime = 0.0f;
    bool m_viewvideo_end_rewardInterstitialAd = false;
    float m_viewvideo_cooltime_rewardInterstitialAd = 0.0f;
    int m_getspot = 0;
    std::string m_icon_label_ad;
    bool isvaluechange = false;
    bool time_ad_start = false;
    float time_ad_time = 0.0f;

private:
    enum class Doubling { None, Video, Interstitial };

    void ShowTitle(const std::string& amount);
    void PlayGrow(bool grow);
    void SetAdButtonEnabled(bool enabled);
    void StopCountdown();
    void StartShow_rewardedInterstitialAd();
    // The opener's watch-more flag raised and the paying ad's flag cleared, once per doubling.
    void SettleDoubling();
    engine::Routine Close_Temp(Doubling source);
    engine::Routine Open_Temp();

    // The doubling that has paid and is not settled yet.
    Doubling unsettled = Doubling::None;
};
