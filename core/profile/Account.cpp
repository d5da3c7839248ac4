/*
 * Tracks the living profile and carries out its small operations. Constructing an Account makes it
 * the one that Current returns, and destroying that one leaves none, so callers must expect null.
 * Event logging and mission lookup go through the links, which may be unset: the event is then
 * dropped and no row is found.
 */
#include "core/profile/Account.h"

#include "core/profile/SaveDataUtility.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A static inside a function is set up on first use, so the slot is ready however early an Account
// is made.
Account*& CurrentSlot() {
    static Account* current = nullptr;
    return current;
}

}  // namespace

Account::Account() { CurrentSlot() = this; }

Account::~Account() {
    // Only the current profile empties the slot; destroying an older one must not unregister its
    // successor.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Account* Account::Current() { return CurrentSlot(); }

void Account::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

int Account::Last_ClearStageNum() {
    if (lastclearstage < 0) lastclearstage = 0;
    return lastclearstage;
}

int Account::IsOnPrivacy() const { return prefs::Current().GetInt("IsOnPrivacy", 0); }

void Account::IsOnPrivacy(int value) { prefs::Current().SetInt("IsOnPrivacy", value); }

StageStar* Account::GetMapStarData(int stagenum) {
    if (!mapstars) return nullptr;
    for (StageStar& star : *mapstars) {
        // This points into the vector itself, so adding or removing entries can leave the caller's
        // pointer dangling.
        if (star.stagename == stagenum) return &star;
    }
    return nullptr;
}

void Account::Save() { SaveDataUtility::Save(*this); }

void Account::LogEvent(std::string_view name) const {
    if (links.logEvent) links.logEvent(name);
}

std::optional<AchievementRow> Account::FindRow(int index) const {
    if (links.missions == nullptr) return std::nullopt;
    return links.missions->FindAchievement(index);
}
