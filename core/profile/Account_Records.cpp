/*
 * Decides where the profile comes from and fills it from a device record, a cloud snapshot or the
 * start values of a first run. LoadStoredProfile reads the record and settles the source, and
 * MayStoreProfile refuses writers until that has happened. The three Apply methods walk the same
 * row descriptions, which tell how each field is converted, and each ends its copying with
 * ApplyMissionIndexRules, since those rules correct the indexes just written.
 */
#include <array>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/CloudSnapshotGuard.h"
#include "core/profile/ProfileFieldAccess.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"

namespace {

// Keep rows hold on to the value the profile already has. ReplayStars rows are left out because
// the stars are replayed through SetMapStarData, and copying over them would bypass that.
template <typename Row>
constexpr bool IsCopied =
    !std::is_same_v<typename Row::Load, profile_field::Keep> && !std::is_same_v<typename Row::Load, profile_field::ReplayStars>;

// ---- The first run ----
// A first run gives each copied row its start value (a date: now, the attendance-bonus date: a day
// before; a row the record path loads as a fixed value: that value), apart from the rows below.

// Rows a first run leaves as they are.
constexpr std::string_view firstRunLeaves[] = {
    "level", "lastlanguage", "language_device", "RankingNicknameTime", "gdpr_agree", "lobby_banner_click",
};

// Applied only to Int and Bool rows that have no fixed load value; an entry for any other kind of
// row would compile and have no effect.
struct FirstRunValue {
    std::string_view row;
    int value;
};
// Rows whose first-run value is not their start value (a Bool row: 1 is true). The missions' first
// rows come from the index rules.
constexpr FirstRunValue firstRunValues[] = {
    {"use_millile_1", 2}, {"shop_millile_2", 1}, {"adcount_new", 3},     {"adcount_new_mode", 3},
    {"adcount_pretry", 3}, {"firstAttendance", 1},
};

// Usable at compile time, which the static_assert below needs.
constexpr bool IsRecordRow(std::string_view name) {
    for (const profile_rows::NamedScope& row : profile_rows::recordScopes) {
        if (row.name == name) return true;
    }
    return false;
}
constexpr bool EveryFirstRunRowExists() {
    for (std::string_view name : firstRunLeaves) {
        if (!IsRecordRow(name)) return false;
    }
    for (const FirstRunValue& row : firstRunValues) {
        if (!IsRecordRow(row.row)) return false;
    }
    return true;
}
// The lists are matched by name alone, so without this check a renamed row would silently fall
// back to its ordinary start value.
static_assert(EveryFirstRunRowExists(), "the first-run lists name record rows");

bool FirstRunLeaves(std::string_view name) {
    for (std::string_view left : firstRunLeaves) {
        if (left == name) return true;
    }
    return false;
}

const FirstRunValue* FirstRunValueOf(std::string_view name) {
    for (const FirstRunValue& row : firstRunValues) {
        if (row.row == name) return &row;
    }
    return nullptr;
}

}  // namespace

// Once a source is set, later calls return it without reading again, so a reload can't overwrite
// progress made since. For a first run only the source is decided here; the start values are
// written by ApplyFirstRun, which this method doesn't call.
ProfileSource Account::LoadStoredProfile(DateTime now) {
    if (profileSource != ProfileSource::NotLoaded) return profileSource;
    constexpr std::string_view key = SaveDataUtility::SaveDataKey;
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Load(key);
    switch (loaded.status) {
        case SaveDataUtility::LoadStatus::Ok:
            ApplyRecord(loaded.record, now);
            logging::Info("Account > profile loaded from \"{0}\": level {1}, {2} carats", key, lastclearstage, m_myqelvo);
            break;
        case SaveDataUtility::LoadStatus::Damaged: {
            // If the damaged bytes could not be kept, the source stays NotLoaded. MayStoreProfile
            // then refuses the save, which would otherwise overwrite the only copy of the player's
            // data.
            if (!SaveDataUtility::DamagedBytesKept(key)) {
                logging::Error("Account > \"{0}\" is damaged and could not be set aside; the profile is not saved in this run",
                               key);
                break;
            }
            logging::Warning("Account > \"{0}\" is damaged (kept under \"{1}\"); a new profile is played", key,
                             SaveDataUtility::DamagedKey(key));
            profileSource = ProfileSource::FirstRun;
            // SaveGoogleData asks the same guard before it writes to the cloud, because a saved
            // game may exist there that this run has not read.
            CloudSnapshotGuard::MarkUnverified("the device record was damaged and the saved game was not read");
            break;
        }
        case SaveDataUtility::LoadStatus::None:
            logging::Info("Account > no profile stored yet: a new one is played");
            profileSource = ProfileSource::FirstRun;
            CloudSnapshotGuard::MarkUnverified("no device record and the saved game was not read");
            break;
    }
    isLoadDelay = true;
    return profileSource;
}

// The writer text only names the refused action in the log.
bool Account::MayStoreProfile(std::string_view writer) const {
    if (profileSource != ProfileSource::NotLoaded) return true;
    logging::Warning("Account > {0} refused: no load has decided where the profile comes from", writer);
    return false;
}

// The stars are replayed first and the rows copied after them, so a copied row has the last word
// over anything the replay changed.
void Account::ApplyRecord(const SaveData& record, DateTime now) {
    profileSource = ProfileSource::Record;
    for (const StageStar& star : record.mapstars) SetMapStarData(star, false);
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        if constexpr (IsCopied<Row>) {
            // A row with a fixed load value ignores what the record holds.
            if constexpr (profile_field::IsLoadAs<typename Row::Load>) {
                Row::Write(*this) = Row::Load::value;
            } else {
                Row::Write(*this) = profile_field::Convert<typename Row::Kind>::FromRecord(Row::In(record), now);
            }
        }
        return true;
    });
    ApplyMissionIndexRules();
}

void Account::ApplySnapshot(const SaveData_Cloud& snapshot, DateTime now) {
    profileSource = ProfileSource::Snapshot;
    // Starts from an empty stage list, so stages known only to this device don't survive and a
    // lower star count in the snapshot isn't rejected by SetMapStarData.
    mapstars.emplace();
    if (snapshot.mapstars) {
        for (const StageStar& star : *snapshot.mapstars) SetMapStarData(star, false);
    }
    profile_rows::ForEachCloudRow([&](auto cloudRow) {
        using CloudRow = decltype(cloudRow);
        // Cloud rows without a counterpart in the record rows are skipped here; the attendance
        // time is taken separately below.
        if constexpr (profile_rows::SharedRow<CloudRow>) {
            using Row = typename CloudRow::Row;
            if constexpr (IsCopied<Row>) {
                // Unlike ApplyRecord, this makes no exception for rows with a fixed load value:
                // they take the snapshot's value.
                Row::Write(*this) =
                    profile_field::Convert<typename Row::Kind>::FromCloud(CloudRow::In(snapshot), now);
            }
        }
        return true;
    });
    ApplyMissionIndexRules();
    // A snapshot with flag 0 gets one from the device language; any other flag is kept.
    if (RankingFlag == 0) CheckFlagLanguage();
    if (const std::optional<DateTime> attendance = snapshot.AttendanceTime(); attendance && links.setAttendance) {
        links.setAttendance(*attendance);
    }
}

// The order of the cases matters: a row on the leave list is untouched, a fixed load value beats
// the date rule, and the special values come last, replacing the start value just written.
void Account::ApplyFirstRun(DateTime now) {
    profileSource = ProfileSource::FirstRun;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        using Kind = typename Row::Kind;
        if constexpr (IsCopied<Row>) {
            if (FirstRunLeaves(Row::name)) return true;
            auto& field = Row::Write(*this);
            if constexpr (profile_field::IsLoadAs<typename Row::Load>) {
                field = Row::Load::value;
            } else if constexpr (std::is_same_v<Kind, profile_field::Date> ||
                                 std::is_same_v<Kind, profile_field::BonusDate>) {
                // What a date that does not read stands for: now, or a day before for the bonus.
                field = profile_field::Convert<Kind>::FromRecord(std::string(), now);
            } else {
                field = Row::Start();
                if constexpr (std::is_same_v<Kind, profile_field::Int> || std::is_same_v<Kind, profile_field::Bool>) {
                    // For example, use_millile_1 becomes 2 whatever its start value, and
                    // firstAttendance becomes true because the 1 is cast to the field's type.
                    if (const FirstRunValue* value = FirstRunValueOf(Row::name)) field = static_cast<typename Kind::AccountType>(value->value);
                }
            }
        }
        return true;
    });
    ApplyMissionIndexRules();
    CheckFlagLanguage();
    if (links.setAttendance) links.setAttendance(now);
}

// Must run after the rows are copied. Running it again on the result changes nothing further,
// because a moved mission is no longer done and paid.
void Account::ApplyMissionIndexRules() {
    // A profile from before a mission existed starts it at the first row of its series.
    const std::array<std::pair<int*, int>, 5> firstRows{{
        {&Achievement_StageClear_Index, 1},
        {&Achievement_StageFail_Index, 1001},
        {&Achievement_CollectStar_Index, 2001},
        {&Achievement_StageContinue_Index, 3001},
        {&Achievement_UseItem_Index, 4001},
    }};
    for (const auto& [index, first] : firstRows) {
        // Zero marks a mission without a row yet; any other index is the player's progress and
        // stays.
        if (*index == 0) *index = first;
    }

    // Rows after which the mission table was extended (StageClear, CollectStar): a mission left
    // done and paid at one moves on to the new row, whichever source the profile came from.
    constexpr std::array<std::pair<int, int>, 8> grownRows{
        {{63, 2063}, {73, 2073}, {83, 2083}, {88, 2088}, {93, 2093}, {98, 2098}, {103, 2103}, {108, 2108}}};
    // payTable leaves a mission in this state, done and paid with its index unchanged, when it
    // finds no next row. A StageClear mission paid at 63 goes to 64 with both flags cleared; its
    // count stays, and the next UpdateAchievement judges it against the new row. A mission at 63
    // that is unpaid is left for payTable to advance.
    const auto moveOn = [](int& index, bool& success, bool& reward, int row) {
        if (index != row || !reward || !success) return;
        ++index;
        success = false;
        reward = false;
    };
    for (const auto& [stageClearRow, collectStarRow] : grownRows) {
        moveOn(Achievement_StageClear_Index, Achievement_StageClear_Success, Achievement_StageClear_Reward,
               stageClearRow);
        moveOn(Achievement_CollectStar_Index, Achievement_CollectStar_Success, Achievement_CollectStar_Reward,
               collectStarRow);
    }
}
