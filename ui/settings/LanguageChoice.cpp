/*
 * Switches the game's language and decides which one a start uses. A pick is checked once, then
 * goes to the profile, the texts, the preference and, where storing is allowed, the saved profile.
 * StartLanguage reads that preference before it looks at the device.
 */
#include "ui/settings/LanguageChoice.h"

#include <algorithm>
#include <string>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "ui/start/DeviceLanguageRule.h"

bool LanguageChoice::IsOffered(std::string_view key) {
    return std::any_of(kOptions.begin(), kOptions.end(), [key](const LanguageOption& option) { return option.key == key; });
}

bool LanguageChoice::Choose(std::string_view key) {
    text::Localization& texts = text::CurrentLocalization();
    if (!IsOffered(key) || !texts.HasLanguage(key)) {
        logging::Warning("LanguageChoice > \"{0}\" is not a language the game offers; the texts stay in {1}", key,
                         texts.Language());
        return false;
    }
    // The profile first: the labels that relabel on the switch read the player's language from it.
    Account* account = Account::Instance();
    account->m_LastLanguage = std::string(key);
    texts.SetLanguage(key);
    account->Set_LocalLize();
    // A preference that cannot be written does not undo the switch: the texts are already in the
    // new language and the result is still true.
    if (!prefs::Current().SetString(kPreferenceKey, key)) {
        logging::Warning("LanguageChoice > the pick of {0} could not be kept; the next start takes the device's language",
                         key);
    }
    if (account->MayStoreProfile("the language pick")) SaveDataUtility::Save(*account);
    logging::Info("LanguageChoice > the texts are now in {0}", key);
    return true;
}

std::string LanguageChoice::Current() { return text::CurrentLocalization().Language(); }

std::string LanguageChoice::StartLanguage(const device::DeviceLocale& locale, const text::Localization& texts) {
    const std::string kept = prefs::Current().GetString(kPreferenceKey);
    // A kept "KR" counts only while it is offered and the texts hold it; otherwise the device's
    // language decides.
    if (!kept.empty() && IsOffered(kept) && texts.HasLanguage(kept)) return kept;
    return DeviceLanguageKey(locale, texts);
}
