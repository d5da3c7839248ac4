#pragma once
// CloudSnapshotGuard: whether this device may write the profile's snapshot over the player's saved
// game. A start that could not look into the saved game (no internet, sign-in refused, the read
// failed or never finished) does not know what it holds: the player plays on with what the device
// has, but nothing is written to the cloud until a later start has read the saved game. The mark
// lives in the preference "CloudUnverified" (its text says why), so it outlasts the run.

#include <string>
#include <string_view>

class CloudSnapshotGuard {
public:
    static constexpr std::string_view kUnverifiedKey = "CloudUnverified";

    static bool IsUnverified();
    // Why the mark was set (empty when it is not set).
    static std::string Reason();
    // False (logged) when the store refused the mark.
    static bool MarkUnverified(std::string_view reason);
    // A read has reached the saved game: snapshots may be written again.
    static void MarkVerified();

    // Whether a snapshot write has to stay local now; says why in the log once per mark and run.
    static bool HoldsBackWrite();
};
