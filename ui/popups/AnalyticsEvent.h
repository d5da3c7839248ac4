#pragma once
// Logs a popup's analytics event through the profile's link (nothing when none is wired).

#include <string_view>

#include "core/profile/Account.h"

inline void LogPopupEvent(std::string_view name) {
    const AccountLinks& links = Account::Instance()->links;
    if (links.logEvent) links.logEvent(name);
}
