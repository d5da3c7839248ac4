/*
 * Chooses the share sheet in use and supplies the desktop's, which shares through a new mail.
 */
#include "services/share/ShareSheet.h"

#include "platform/device/DeviceFacilities.h"
#include "platform/device/UrlLauncher.h"
#include "platform/log/Log.h"

namespace {
ShareSheet* installed = nullptr;
}

ShareSheet& ShareSheet::Current() {
    if (installed != nullptr) return *installed;
    // Built at the first call that finds none installed, then reused.
    static DesktopShareSheet desktop;
    return desktop;
}

void ShareSheet::Install(ShareSheet* sheet) { installed = sheet; }

bool DesktopShareSheet::Share(const ShareRequest& request) {
    logging::Info("Share > sharing through the mail program ({0})", request.chooserTitle);
    return device::Current().OpenUrl(device::MailToUrl("", request.subject, request.text));
}
