#pragma once
// The profile's cloud snapshot: a JSON object whose keys are these fields, in this order. The
// reader maps keys by name, so a snapshot from an older version that lacks keys still reads.

#include <optional>
#include <string>
#include <string_view>

#include "core/profile/AccountFields.h"

struct SaveData_Cloud {
#define QELVO_CLOUD_SHARED(name, Kind) profile_field::Kind::CloudType name{};
#define QELVO_CLOUD_ONLY(name, Kind, value) profile_field::Kind::CloudType name{};
    QELVO_PROFILE_CLOUD_FIELDS(QELVO_CLOUD_SHARED, QELVO_CLOUD_ONLY)
#undef QELVO_CLOUD_SHARED
#undef QELVO_CLOUD_ONLY

    friend bool operator==(const SaveData_Cloud&, const SaveData_Cloud&) = default;

    // The JSON text, keys in field order.
    std::string ToJson() const;
    // None (logged) for text that is not a JSON object or holds a key of the wrong type; a missing
    // key keeps the new-record value, a null or missing list reads as an empty list.
    static std::optional<SaveData_Cloud> FromJson(std::string_view text);

    // The restored attendance time (Attendancetime as ticks), none when it does not read.
    std::optional<DateTime> AttendanceTime() const;
};
