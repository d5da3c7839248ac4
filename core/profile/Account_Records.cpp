#include <array>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/ProfileFieldAccess.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

template <typename Row>
constexpr bool IsCopied =
    !std::is_same_v<typename Row::Load, profile_field::Keep> && !std::is_same_v<typename Row::Load, profile_field::ReplayStars>;

}  // namespace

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
            const prefs::PreferenceStore& store = prefs::Current();
            if (store.GetBytes(SaveDataUtility::DamagedKey(key)) != store.GetBytes(key)) {
                logging::Error("Account > \"{0}\" is damaged and could not be set aside; the profile is not saved in this run",
                               key);
                break;
            }
            logging::Warning("Account > \"{0}\" is damaged (kept under \"{1}\"); a new profile is played", key,
                             SaveDataUtility::DamagedKey(key));
            profileSource = ProfileSource::FirstRun;
            break;
        }
        case SaveDataUtility::LoadStatus::None:
            logging::Info("Account > no profile stored yet: a new one is played");
            profileSource = ProfileSource::FirstRun;
            break;
    }
    isLoadDelay = true;
    return profileSource;
}

bool Account::MayStoreProfile(std::string_view writer) const {
    if (profileSource != ProfileSource::NotLoaded) return true;
    logging::Warning("Account > {0} refused: no load has decided where the profile comes from", writer);
    return false;
}

void Account::ApplyRecord(const SaveData& record, DateTime now) {
    profileSource = ProfileSource::Record;
    for (const StageStar& star : record.mapstars) SetMapStarData(star, false);
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        if constexpr (IsCopied<Row>) {
            if constexpr (profile_field::IsLoadAs<typename Row::Load>) {
                Row::Write(*this) = Row::Load::value;
            } else {
                Row::Write(*this) = profile_field::Convert<typename Row::Kind>::FromRecord(Row::In(record), now);
            }
        }
        return true;
    });
    ApplyMissionIndexRules(false);
}

void Account::ApplySnapshot(const SaveData_Cloud& snapshot, DateTime now) {
    profileSource = ProfileSource::Snapshot;
    mapstars.emplace();
    if (snapshot.mapstars) {
        for (const StageStar& star : *snapshot.mapstars) SetMapStarData(star, false);
    }
    profile_rows::ForEachCloudRow([&](auto cloudRow) {
        using CloudRow = decltype(cloudRow);
        if constexpr (profile_rows::SharedRow<CloudRow>) {
            using Row = typename CloudRow::Row;
            if constexpr (IsCopied<Row>) {
                Row::Write(*this) =
                    profile_field::Convert<typename Row::Kind>::FromCloud(CloudRow::In(snapshot), now);
            }
        }
        return true;
    });
    ApplyMissionIndexRules(true);
}

void Account::ApplyMissionIndexRules(bool fromSnapshot) {
    // A profile from before a mission existed starts it at the first row of its series.
    const std::array<std::pair<int*, int>, 5> firstRows{{
        {&Achievement_StageClear_Index, 1},
        {&Achievement_StageFail_Index, 1001},
        {&Achievement_CollectStar_Index, 2001},
        {&Achievement_StageContinue_Index, 3001},
        {&Achievement_UseItem_Index, 4001},
    }};
    for (const auto& [index, first] : firstRows) {
        if (*index == 0) *index = first;
    }

    // Rows after which the mission table was extended: a mission left paid at one moves on to the
    // new row. A device record moves on up to rows 103 / 2103, a snapshot also past 108 / 2108.
    constexpr std::array<std::pair<int, int>, 8> grownRows{
        {{63, 2063}, {73, 2073}, {83, 2083}, {88, 2088}, {93, 2093}, {98, 2098}, {103, 2103}, {108, 2108}}};
    const std::size_t pairs = fromSnapshot ? grownRows.size() : grownRows.size() - 1;
    const auto moveOn = [](int& index, bool& success, bool& reward, int row) {
        if (index != row || !reward || !success) return;
        ++index;
        success = false;
        reward = false;
    };
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        moveOn(Achievement_StageClear_Index, Achievement_StageClear_Success, Achievement_StageClear_Reward,
               grownRows[pair].first);
        moveOn(Achievement_CollectStar_Index, Achievement_CollectStar_Success, Achievement_CollectStar_Reward,
               grownRows[pair].second);
    }
}
