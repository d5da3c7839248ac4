/*
 * Sums frame times in a double and copies the rounded total to the profile, whose own value wins
 * when they differ.
 */
#include "services/upkeep/PlayTimeCounter.h"

#include "core/profile/Account.h"

void PlayTimeCounter::Add(Account& profile, float frameSeconds) {
    if (!profile.m_playtime_checkstart) return;
    if (account != &profile || profile.m_playtime != written) {
        account = &profile;
        seconds = profile.m_playtime;
    }
    seconds += frameSeconds;
    written = static_cast<float>(seconds);
    profile.m_playtime = written;
}
