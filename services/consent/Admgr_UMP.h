#pragma once
// Admgr_UMP: the advertising-consent step, run once per start, and the privacy options on request.
// It asks the installed consent module for the player's consent information, lets it show its
// consent form when an answer is needed, and then marks the step done (`m_init`), which the ad
// manager's start routine and the consent scene wait for. Analytics then gets the player's answer.
//
// The step always ends: an update error, a form error, a module that never answers its question
// (after consent.answerTimeoutSeconds of real time) and no installed module all end it. The wait for
// the player on a shown form has no limit.

#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "services/consent/ConsentModule.h"

class Admgr_UMP : public Singleton<Admgr_UMP> {
public:
    using FormCompletion = std::function<void(std::optional<std::string> formError)>;

    void OnCreate() override;
    // The time limit on the module's answer.
    void OnFrame() override;

    void StartProcess();
    void OpenPrivacyOptions();
    void ShowPrivacyOptionsForm(FormCompletion onComplete);

    // The outcome the module keeps, for ads: ads may be requested at all.
    bool CanRequestAds() const { return CurrentConsentOutcome().canRequestAds; }
    ConsentOutcome Outcome() const { return CurrentConsentOutcome(); }

    // The consent step is done (successfully or not); false until then, never false again.
    bool m_init = false;

    // Set by the ads network: asks it to raise its ad events on the main loop. Called first in the
    // step; empty while no ads network is built in.
    static inline std::function<void()> raiseAdEventsOnMainLoop;

private:
    void OnInfoUpdated(int step, std::optional<std::string> error);
    void OnFormDismissed(int step, std::optional<std::string> error);
    void EndStep();
    bool IsCurrentStep(int step) const { return waiting && step == stepNumber; }
    static void HandConsentToAnalytics();

    bool waiting = false;   // a question to the module is open
    bool timed = false;     // that question counts against the time limit
    float waitedSeconds = 0.0f;
    int stepNumber = 0;     // answers of a step given up on are ignored
};
