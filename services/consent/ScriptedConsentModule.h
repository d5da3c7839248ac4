#pragma once
// ScriptedConsentModule: a consent module for tests, told beforehand how each question goes. It
// answers at once, or holds its answers until the test releases them (a module that hangs).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/consent/ConsentModule.h"

class ScriptedConsentModule : public ConsentModule {
public:
    struct Script {
        bool regionRequiresConsent = false;
        std::optional<std::string> updateError;            // the info update fails with this message
        std::optional<std::string> formError;              // the consent or privacy form fails with this
        ConsentStatus playerAnswer = ConsentStatus::Granted;  // what the player picks on a form shown
        // False: the answer waits for RunHeld (a module that hangs, or a player who has not chosen).
        bool answersUpdate = true;
        bool answersForms = true;
    };
    Script script;

    void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, Completion completion) override;
    void LoadAndShowConsentFormIfRequired(Completion completion) override;
    void ShowPrivacyOptionsForm(Completion completion) override;
    bool PrivacyOptionsRequired() const override { return script.regionRequiresConsent; }
    ConsentOutcome Outcome() const override { return outcome; }

    // An answer the player gave in an earlier run.
    void KeepAnswer(ConsentStatus answer) { outcome = {answer, true}; }
    // Runs the answers held back by the script, in call order. Returns how many.
    int RunHeld();

    int updateRequests = 0;
    int consentFormsShown = 0;
    int privacyFormsShown = 0;
    std::optional<bool> lastUnderAgeTag;

private:
    void Answer(bool now, std::function<void()> answer);
    void TakePlayerAnswer();

    ConsentOutcome outcome;
    std::vector<std::function<void()>> held;
};
