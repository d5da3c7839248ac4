#pragma once
// ConsentFormScreen: the screen side of the desktop consent module: it puts the consent form
// (ConsentFormPanel) on the current UI root. Kept across scene loads.
//
// The module is handed a ConsentFormScreen::Presenter, a plain object that reaches the screen (made
// when first needed), so the module may outlive the engine's objects at the end of a run.
//
//   ConsentFormScreen::Presenter consentForm;               // the app's wiring
//   DesktopConsentModule consent(consentForm, DesktopConsentModule::Config::FromSettings(settings::Current()));
//   ConsentModule::Install(&consent);

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "services/consent/desktop/ConsentFormPresenter.h"

class ConsentFormPanel;

class ConsentFormScreen : public Singleton<ConsentFormScreen> {
public:
    class Presenter : public ConsentFormPresenter {
    public:
        bool ShowConsentForm(Occasion occasion, ConsentStatus current, std::function<void(ConsentStatus)> onAnswer) override;
    };

    void OnCreate() override;

    // As ConsentFormPresenter says.
    bool ShowConsentForm(ConsentFormPresenter::Occasion occasion, ConsentStatus current,
                         std::function<void(ConsentStatus)> onAnswer);

    // The form while it is up, nullptr otherwise.
    ConsentFormPanel* FormShown() const;

private:
    engine::Ref<ConsentFormPanel> form;
};
