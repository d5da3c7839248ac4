#pragma once
// OfferCountdown: the continue offer's countdown to the rewarded interstitial. It starts at 6 s and
// its badge shows the whole seconds left; it does not move while an app-open ad covers the screen.
// With 1 s or less left it ends and the interstitial is due. A press, the shop or an ad stop it;
// it may resume from where it stopped while its badge is still up.

class OfferCountdown {
public:
    static constexpr float kStartSeconds = 6.0f;
    static constexpr float kDueAt = 1.0f;

    void Start() {
        time_ad_start = true;
        time_ad_time = kStartSeconds;
    }
    void Stop() { time_ad_start = false; }
    void Resume() { time_ad_start = true; }
    bool IsRunning() const { return time_ad_start; }
    // The whole seconds left, rounded down, as the badge shows them.
    int SecondsShown() const { return static_cast<int>(time_ad_time); }

    // Counts `seconds` down unless `paused`; true once, when the interstitial is due (then stopped).
    bool Advance(float seconds, bool paused) {
        if (!time_ad_start || paused) return false;
        time_ad_time -= seconds;
        if (time_ad_time > kDueAt) return false;
        time_ad_start = false;
        return true;
    }

private:
    bool time_ad_start = false;
    float time_ad_time = 0.0f;
};
