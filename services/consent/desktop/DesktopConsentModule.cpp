/*
 * Works out the consent outcome from the settings and the stored answer, and asks the player
 * through the presenter when none is known. Refresh sets the outcome at construction and on an
 * untagged update, and the form calls then act on it, so the update should come first. Ask allows
 * one form at a time and passes a real answer to Keep, which changes both the outcome and the
 * store. Completions leave through Answer, which posts them and drops them if the module has been
 * destroyed meanwhile.
 */
#include "services/consent/desktop/DesktopConsentModule.h"

#include <memory>
#include <utility>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/settings/Settings.h"

namespace {

constexpr std::string_view kGranted = "granted";
constexpr std::string_view kDenied = "denied";

// Completions go out on the next frame, as a phone's module answers.
void Answer(const std::shared_ptr<bool>& alive, ConsentModule::Completion completion, std::optional<std::string> error) {
    if (!completion) return;
    engine::MainLoopDispatcher::Post(
        [alive = std::weak_ptr<bool>(alive), completion = std::move(completion), error = std::move(error)] {
            if (!alive.expired()) completion(error);
        });
}

}  // namespace

DesktopConsentModule::Config DesktopConsentModule::Config::FromSettings(const settings::Settings& source) {
    // Fallbacks come from the struct's own initialisers, so a default is changed in one place.
    const Config defaults;
    Config read;
    read.regionRequiresConsent = source.GetBool("consent.regionRequiresConsent", defaults.regionRequiresConsent);
    read.privacyOptionsRequired = source.GetBool("consent.desktop.privacyOptionsRequired", defaults.privacyOptionsRequired);
    return read;
}

DesktopConsentModule::DesktopConsentModule(ConsentFormPresenter& presenter, Config config)
    : presenter(presenter), config(config) {
    // Gives Outcome() a proper value before the first update request.
    Refresh();
}

DesktopConsentModule::~DesktopConsentModule() = default;

void DesktopConsentModule::RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, Completion completion) {
    // This outcome is not stored: a later call without the tag goes back to the stored answer.
    if (tagUnderAgeOfConsent) {
        // A player under the age of consent is never asked, and their data is never used.
        outcome = {ConsentStatus::Denied, true};
    } else {
        Refresh();
    }
    Answer(alive, std::move(completion), std::nullopt);
}

void DesktopConsentModule::LoadAndShowConsentFormIfRequired(Completion completion) {
    if (outcome.status != ConsentStatus::Unknown) {
        Answer(alive, std::move(completion), std::nullopt);
        return;
    }
    Ask(ConsentFormPresenter::Occasion::FirstStart, std::move(completion));
}

void DesktopConsentModule::ShowPrivacyOptionsForm(Completion completion) {
    if (!PrivacyOptionsRequired()) {
        Answer(alive, std::move(completion), std::nullopt);
        return;
    }
    Ask(ConsentFormPresenter::Occasion::PrivacyOptions, std::move(completion));
}

bool DesktopConsentModule::PrivacyOptionsRequired() const {
    return config.regionRequiresConsent && config.privacyOptionsRequired;
}

void DesktopConsentModule::Refresh() {
    if (!config.regionRequiresConsent) {
        outcome = {ConsentStatus::NotRequired, true};
        return;
    }
    const std::string stored = prefs::Current().GetString(kAnswerKey);
    // The match is exact: "granted" gives Granted, while "Granted" falls through to Unknown with a
    // warning. An empty value also gives Unknown, but without the warning.
    if (stored == kGranted) {
        outcome = {ConsentStatus::Granted, true};
    } else if (stored == kDenied) {
        outcome = {ConsentStatus::Denied, true};
    } else {
        if (!stored.empty()) logging::Warning("DesktopConsentModule > the stored answer \"{0}\" is not known; the player is asked again", stored);
        outcome = {ConsentStatus::Unknown, false};
    }
}

void DesktopConsentModule::Ask(ConsentFormPresenter::Occasion occasion, Completion completion) {
    if (asking) {
        Answer(alive, std::move(completion), "The consent form is already shown");
        return;
    }
    // Set before the presenter is called, so that an answer given inside ShowConsentForm can clear
    // it and it stays cleared.
    asking = true;
    // The completion is copied, not moved, because the failure branch below still needs it when
    // the form cannot be shown.
    auto answered = [this, alive = std::weak_ptr<bool>(alive), completion](ConsentStatus answer) {
        if (alive.expired()) return;
        asking = false;
        // Outcome and store are left untouched, so an earlier Granted or Denied still stands after
        // the form is closed unanswered.
        if (answer != ConsentStatus::Granted && answer != ConsentStatus::Denied) {
            Answer(this->alive, completion, "The consent form was closed without an answer");
            return;
        }
        Keep(answer);
        Answer(this->alive, completion, std::nullopt);
    };
    if (!presenter.ShowConsentForm(occasion, outcome.status, std::move(answered))) {
        asking = false;
        Answer(alive, std::move(completion), "The consent form could not be shown");
    }
}

// The outcome changes first, so this run follows the answer even when storing it fails.
void DesktopConsentModule::Keep(ConsentStatus answer) {
    outcome = {answer, true};
    if (!prefs::Current().SetString(kAnswerKey, answer == ConsentStatus::Granted ? kGranted : kDenied)) {
        logging::Warning("DesktopConsentModule > the answer could not be stored; the player will be asked again next start");
    }
}
