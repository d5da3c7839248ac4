#pragma once
// ConsentModule: the advertising-consent module as the consent step (Admgr_UMP) calls it. It knows
// whether the player's region needs an answer, shows the consent form and the privacy options
// form, and keeps the player's answer from run to run.
//
// Every completion runs once, on the main loop (a module whose answer arrives on another thread
// posts it through engine::MainLoopDispatcher). It receives the form's error message, or nothing
// when there was no error. The app installs the module it uses; with none installed the game acts
// as where no form is required (see CurrentConsentOutcome).
//
// Settings (group "consent"): regionRequiresConsent (false): the player's region needs an answer
// before ads or analytics may use their data, so the desktop form is shown on first start;
// answerTimeoutSeconds (10): how long the consent step waits for the module before going on.

#include <functional>
#include <optional>
#include <string>

// What the game may do with the player's data for ads and analytics.
enum class ConsentStatus {
    Unknown,      // not asked yet, or the answer could not be had
    NotRequired,  // the player's region needs no answer
    Granted,      // the player accepted
    Denied,       // the player refused
};

struct ConsentOutcome {
    ConsentStatus status = ConsentStatus::Unknown;
    // The module lets the game ask for ads: the player has answered (either way) or needs not.
    // Whether those ads may use the player's data follows AllowsPersonalData.
    bool canRequestAds = false;

    // Analytics and ad storage, ad user data and ad personalisation are granted only here; a
    // refusal, an unanswered form or a failed question leaves them denied.
    bool AllowsPersonalData() const { return status == ConsentStatus::Granted || status == ConsentStatus::NotRequired; }

    friend bool operator==(const ConsentOutcome&, const ConsentOutcome&) = default;
};

class ConsentModule {
public:
    // The error's message when the question or the form failed; nothing when all went well.
    using Completion = std::function<void(std::optional<std::string> formError)>;

    virtual ~ConsentModule() = default;

    // Refreshes what the module knows about the player's region and answer.
    virtual void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, Completion completion) = 0;
    // Shows the consent form when an answer is still needed, and completes when it is dismissed.
    // When none is needed it completes at once without an error and shows nothing.
    virtual void LoadAndShowConsentFormIfRequired(Completion completion) = 0;
    // Lets the player change the answer (the settings screen's consent button).
    virtual void ShowPrivacyOptionsForm(Completion completion) = 0;
    // The settings screen offers the privacy options entry only when this is true.
    virtual bool PrivacyOptionsRequired() const = 0;
    // The answer as it stands now (kept from an earlier run until the player changes it).
    virtual ConsentOutcome Outcome() const = 0;

    // The installed one, or nullptr. Not owned.
    static ConsentModule* Installed() { return Slot(); }
    static void Install(ConsentModule* module) { Slot() = module; }

private:
    static ConsentModule*& Slot() {
        static ConsentModule* installed = nullptr;
        return installed;
    }
};

// The installed module's outcome; with none installed, no answer is required.
inline ConsentOutcome CurrentConsentOutcome() {
    if (const ConsentModule* module = ConsentModule::Installed()) return module->Outcome();
    return ConsentOutcome{ConsentStatus::NotRequired, true};
}
