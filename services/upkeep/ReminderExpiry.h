#pragma once
// ReminderExpiry: a reminder that would fire within the next 10 seconds, or should have fired
// already, while the game is running is withdrawn, so the player never gets it while playing.

#include <cstdint>

#include "core/time/DateTime.h"

class Account;

class ReminderExpiry {
public:
    static constexpr int kReminderCount = 13;
    static constexpr std::int64_t kLeadTicks = 10 * DateTime::TicksPerSecond;

    // For each scheduled reminder (m_notipush_on<n>) due before `now` + 10 s: cancels the
    // notification m_noti_<n> and clears its flag.
    static void Expire(Account& account, DateTime now);
};
