#pragma once
// ConsentFormScreen: the screen side of the desktop consent module: it puts the consent form
// (ConsentFormPanel) on the current UI root. Kept across scene loads.
//
//   DesktopConsentModule consent(*ConsentFormScreen::Instance(), config);   // the app's wiring

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "services/consent/desktop/ConsentFormPresenter.h"

class ConsentFormPanel;

class ConsentFormScreen : public Singleton<ConsentFormScreen>, public ConsentFormPresenter {
public:
    void OnCreate() override;

    bool ShowConsentForm(Occasion occasion, ConsentStatus current, std::function<void(ConsentStatus)> onAnswer) override;

    // The form while it is up, nullptr otherwise.
    ConsentFormPanel* FormShown() const;

private:
    engine::Ref<ConsentFormPanel> form;
};
