/*
 * Plays a consent module from a script the test fills in. Requests count themselves at once, then
 * pass their answer to Answer, which runs it on the spot or keeps it in held until RunHeld. Script
 * errors and the player's choice are read when the answer runs, so a test can still change them
 * while it is held.
 */
#include "services/consent/ScriptedConsentModule.h"

#include <utility>

void ScriptedConsentModule::RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, Completion completion) {
    ++updateRequests;
    lastUnderAgeTag = tagUnderAgeOfConsent;
    Answer(script.answersUpdate, [this, completion = std::move(completion)] {
        if (script.updateError) {
            if (completion) completion(script.updateError);
            return;
        }
        // An answer already kept stands; just an Unknown one becomes NotRequired.
        if (!script.regionRequiresConsent && outcome.status == ConsentStatus::Unknown)
            outcome = {ConsentStatus::NotRequired, true};
        if (completion) completion(std::nullopt);
    });
}

void ScriptedConsentModule::LoadAndShowConsentFormIfRequired(Completion completion) {
    // Decided at the call, not when a held answer runs, so the form counter and the answer agree.
    const bool required = script.regionRequiresConsent && outcome.status == ConsentStatus::Unknown;
    if (required) ++consentFormsShown;
    Answer(script.answersForms, [this, required, completion = std::move(completion)] {
        if (required && script.formError) {
            if (completion) completion(script.formError);
            return;
        }
        if (required) TakePlayerAnswer();
        if (completion) completion(std::nullopt);
    });
}

void ScriptedConsentModule::ShowPrivacyOptionsForm(Completion completion) {
    ++privacyFormsShown;
    Answer(script.answersForms, [this, completion = std::move(completion)] {
        if (script.formError) {
            if (completion) completion(script.formError);
            return;
        }
        if (script.regionRequiresConsent) TakePlayerAnswer();
        if (completion) completion(std::nullopt);
    });
}

int ScriptedConsentModule::RunHeld() {
    // Taken out first because an answer may ask the next question and add to held during the loop.
    // With both kinds held, the first RunHeld runs the update, and the form request it leads to
    // waits for the second.
    std::vector<std::function<void()>> answers = std::move(held);
    held.clear();
    for (auto& answer : answers) answer();
    return static_cast<int>(answers.size());
}

void ScriptedConsentModule::Answer(bool now, std::function<void()> answer) {
    if (now)
        answer();
    else
        held.push_back(std::move(answer));
}

// Ads may be requested even after Denied; that status just keeps personal data out of them.
void ScriptedConsentModule::TakePlayerAnswer() { outcome = {script.playerAnswer, true}; }
