#pragma once
// DesktopConsentModule: the consent module of the desktop game. Whether the player's region needs
// an answer is a setting; where it does, the game's own consent form (a ConsentFormPresenter) asks
// on the first start, and the answer is kept in the preference store (prefs::Current(), key
// kAnswerKey: "granted" or "denied"), so the form does not come again until the player opens the
// privacy options. Every completion is posted to the main loop, never run inside the call.
//
// Settings: consent.regionRequiresConsent (false); consent.desktop.privacyOptionsRequired (true):
// where an answer is needed, the settings screen offers the privacy options entry.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/consent/ConsentModule.h"
#include "services/consent/desktop/ConsentFormPresenter.h"

namespace settings {
class Settings;
}

class DesktopConsentModule : public ConsentModule {
public:
    static constexpr std::string_view kAnswerKey = "consent.answer";

    struct Config {
        bool regionRequiresConsent = false;
        bool privacyOptionsRequired = true;

        static Config FromSettings(const settings::Settings& source);
    };

    DesktopConsentModule(ConsentFormPresenter& presenter, Config config);
    ~DesktopConsentModule() override;

    void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, Completion completion) override;
    void LoadAndShowConsentFormIfRequired(Completion completion) override;
    void ShowPrivacyOptionsForm(Completion completion) override;
    bool PrivacyOptionsRequired() const override;
    ConsentOutcome Outcome() const override { return outcome; }

private:
    // The outcome as the settings and the stored answer make it.
    void Refresh();
    // Shows the form and keeps the player's answer; the completion hears an error when the form
    // could not be shown or went away unanswered.
    void Ask(ConsentFormPresenter::Occasion occasion, Completion completion);
    void Keep(ConsentStatus answer);

    ConsentFormPresenter& presenter;
    Config config;
    ConsentOutcome outcome;
    bool asking = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // answers arriving after it went are dropped
};
