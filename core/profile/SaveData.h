#pragma once
// The player record "SaveData" as read or about to be written: one field per row of the profile
// table, in record order. A new record is all zero, false and empty.

#include "core/profile/AccountFields.h"

struct SaveData {
#define QELVO_SAVEDATA_FIELD(record, Kind, member, start, group, load, scope) \
    profile_field::Kind::RecordType record{};
#define QELVO_SAVEDATA_CONSTANT(record, Kind, value, group, scope) profile_field::Kind::RecordType record{};
    QELVO_PROFILE_RECORD_FIELDS(QELVO_SAVEDATA_FIELD, QELVO_SAVEDATA_CONSTANT)
#undef QELVO_SAVEDATA_FIELD
#undef QELVO_SAVEDATA_CONSTANT

    friend bool operator==(const SaveData&, const SaveData&) = default;
};
