/*
 * Runs the consent step as a chain of callbacks: the information update leads to the form request,
 * and the form's answer ends the step. Each callback carries its step's number, so an answer that
 * comes after the step has ended or a newer one has begun is dropped. OnFrame counts real time
 * while a timed question is open and ends the step at the limit. Within the step, analytics is
 * handed the answer after an error-free form or when no module is installed, not after an error or
 * a timeout.
 */
#include "services/consent/Admgr_UMP.h"

#include <utility>

#include "core/profile/Account.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/analytics/FirebaseMgr.h"

namespace {
constexpr float kDefaultAnswerTimeoutSeconds = 10.0f;

float AnswerTimeoutSeconds() {
    return settings::Current().GetPositiveFloat("consent.answerTimeoutSeconds", kDefaultAnswerTimeoutSeconds);
}
}  // namespace

void Admgr_UMP::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void Admgr_UMP::StartProcess() {
    if (raiseAdEventsOnMainLoop) raiseAdEventsOnMainLoop();

    ConsentModule* module = ConsentModule::Installed();
    if (module == nullptr) {
        // Nothing can ask the player, as where no answer is required.
        m_init = true;
        HandConsentToAnalytics();
        return;
    }
    // A new number retires the answers of earlier steps: if step 1 timed out and step 2 is open,
    // an answer carrying 1 fails the comparison with 2.
    const int step = ++stepNumber;
    waiting = true;
    timed = true;
    waitedSeconds = 0.0f;
    module->RequestConsentInfoUpdate(false, [step](std::optional<std::string> error) {
        if (Admgr_UMP::Exists()) Admgr_UMP::Instance()->OnInfoUpdated(step, std::move(error));
    });
}

void Admgr_UMP::OnInfoUpdated(int step, std::optional<std::string> error) {
    if (!IsCurrentStep(step)) return;
    if (error) {
        logging::Info("Admgr_UMP.StartProcess > consent information not updated: {0}", *error);
        EndStep();
        return;
    }
    // Looked up again because the installed module may have changed since the question was sent.
    ConsentModule* module = ConsentModule::Installed();
    if (module == nullptr) {
        EndStep();
        return;
    }
    // An unknown status means a form goes on screen, and the player may take as long as they like.
    timed = module->Outcome().status != ConsentStatus::Unknown;
    // The clock starts afresh, so the form request has the full limit to itself, whatever the
    // update used up.
    waitedSeconds = 0.0f;
    module->LoadAndShowConsentFormIfRequired([step](std::optional<std::string> formError) {
        if (Admgr_UMP::Exists()) Admgr_UMP::Instance()->OnFormDismissed(step, std::move(formError));
    });
}

void Admgr_UMP::OnFormDismissed(int step, std::optional<std::string> error) {
    if (!IsCurrentStep(step)) return;
    EndStep();
    if (error) {
        logging::Info("Admgr_UMP.StartProcess > consent form: {0}", *error);
        return;
    }
    HandConsentToAnalytics();
}

// Clearing waiting is what shuts out late answers, as IsCurrentStep needs it.
void Admgr_UMP::EndStep() {
    waiting = false;
    m_init = true;
}

void Admgr_UMP::OnFrame() {
    if (!waiting || !timed) return;
    waitedSeconds += engine::Time::RealDeltaTime();
    if (waitedSeconds < AnswerTimeoutSeconds()) return;
    logging::Warning("Admgr_UMP.StartProcess > the consent module gave no answer in {0} s; going on without consent",
                     AnswerTimeoutSeconds());
    EndStep();
}

// Until analytics has loaded, the request is left as a flag on the account. With no account
// either, nothing is recorded.
void Admgr_UMP::HandConsentToAnalytics() {
    if (FirebaseMgr::Exists() && FirebaseMgr::Instance()->IsLoadEnd()) {
        FirebaseMgr::Instance()->SetConsent();
    } else if (Account* account = Account::Current()) {
        account->m_firebase_loadgdpr_write = true;
    }
}

void Admgr_UMP::OpenPrivacyOptions() {
    ShowPrivacyOptionsForm([](const std::optional<std::string>&) {});
}

void Admgr_UMP::ShowPrivacyOptionsForm(FormCompletion onComplete) {
    ConsentModule* module = ConsentModule::Installed();
    if (module == nullptr) {
        if (onComplete) onComplete(std::string("no consent module"));
        return;
    }
    // While the step is still open m_init is false, and the hand-over is left to the step itself.
    module->ShowPrivacyOptionsForm([onComplete = std::move(onComplete)](std::optional<std::string> error) {
        // A changed answer reaches analytics now, not only at the next start.
        if (!error && Admgr_UMP::Exists() && Admgr_UMP::Instance()->m_init) HandConsentToAnalytics();
        if (onComplete) onComplete(std::move(error));
    });
}
