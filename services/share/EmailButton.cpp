/*
 * Opens a support mail on a click, reading the address from the settings and the body from the
 * current localisation each time; if the device cannot open it, only a log line tells.
 */
#include "services/share/EmailButton.h"

#include "platform/device/DeviceFacilities.h"
#include "platform/device/UrlLauncher.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"

std::string EmailButton::EscapeURL(std::string_view url) { return device::PercentEncode(url); }

void EmailButton::OnClickEvent() {
    const std::string address = settings::Current().GetString("support.email");
    const std::string body = text::CurrentLocalization().Get(kBodyKey);
    // The device escapes each part as EscapeURL does.
    if (!device::Current().OpenMail(address, kSubject, body)) logging::Info("Mail > the support mail was not opened");
}
