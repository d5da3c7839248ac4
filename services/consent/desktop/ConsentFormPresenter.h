#pragma once
// ConsentFormPresenter: what the desktop consent module asks of the screen: the consent form, which
// asks the player to accept or refuse the use of their data for ads and analytics. The drawn one
// lives with the screens (ui/consent); tests use a fake. Calls and answers run on the main loop.

#include <functional>

#include "services/consent/ConsentModule.h"

class ConsentFormPresenter {
public:
    enum class Occasion {
        FirstStart,      // the game asks before it first uses the player's data
        PrivacyOptions,  // the player opened the privacy options to change the answer
    };

    virtual ~ConsentFormPresenter() = default;

    // Shows the form; `onAnswer` runs once with Granted or Denied, or with Unknown when the form went
    // away unanswered. `current` is the answer standing now (Unknown on the first start). False
    // when the form cannot be shown (no screen, or it is up already); then `onAnswer` never runs.
    virtual bool ShowConsentForm(Occasion occasion, ConsentStatus current, std::function<void(ConsentStatus)> onAnswer) = 0;
};
