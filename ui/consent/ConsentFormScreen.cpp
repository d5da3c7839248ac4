/*
 * Shows at most one consent form at a time, on the first UI root in the list. The nested Presenter
 * passes its call on to the single screen instance, which creates the panel and keeps a reference
 * to it. The answer goes straight from the panel to the caller's callback.
 */
#include "ui/consent/ConsentFormScreen.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "ui/consent/ConsentFormPanel.h"
#include "ui/framework/BackButtonHandler.h"

void ConsentFormScreen::OnCreate() {
    engine::KeepAcrossScenes(GetObject());
    // Only an answer closes the form.
    BackButtonHandler::LeaveToOwner("ConsentFormPanel", &BackButtonHandler::IsKind<ConsentFormPanel>);
}

bool ConsentFormScreen::Presenter::ShowConsentForm(Occasion occasion, ConsentStatus current,
                                                   std::function<void(ConsentStatus)> onAnswer) {
    return Instance()->ShowConsentForm(occasion, current, std::move(onAnswer));
}

bool ConsentFormScreen::ShowConsentForm(ConsentFormPresenter::Occasion occasion, ConsentStatus current,
                                        std::function<void(ConsentStatus)> onAnswer) {
    if (FormShown() != nullptr) {
        logging::Warning("ConsentFormScreen > the consent form is up already");
        return false;
    }
    const auto& roots = ui::UIRoot::List();
    // On false the callback is neither kept nor called, so the caller must not wait for an answer.
    if (roots.empty()) return false;
    form = ConsentFormPanel::Create(*roots.front()->GetObject(), occasion, current, std::move(onAnswer));
    return true;
}

ConsentFormPanel* ConsentFormScreen::FormShown() const {
    ConsentFormPanel* shown = form.Get();
    // A panel that has closed but still exists does not count, so a new form can follow.
    return shown != nullptr && shown->IsOpened() ? shown : nullptr;
}
