/*
 * Keeps one count of open overlays across scene changes and, after each change, writes to the
 * profile whether it is above zero.
 */
#include "ui/popups/LoadingOverlayCount.h"

#include "core/profile/Account.h"
#include "platform/log/Log.h"

void LoadingOverlayCount::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void LoadingOverlayCount::OverlayOpened() {
    ++count;
    Publish();
}

void LoadingOverlayCount::OverlayClosed() {
    if (count == 0) {
        logging::Write(logging::Level::Warning, "LoadingOverlayCount.OverlayClosed: no overlay is open");
        return;
    }
    --count;
    Publish();
}

void LoadingOverlayCount::Publish() const { Account::Instance()->m_isloadpanelon = count > 0; }
