#pragma once
// Shared fixtures of the profile tests: an in-memory preference store and cloud stand-in, a small
// mission table, and a profile whose every kept field holds a value of its own.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/profile/Account.h"
#include "core/profile/CloudSave.h"
#include "core/tables/MissionSource.h"
#include "core/profile/ProfileFieldAccess.h"
#include "platform/prefs/MemoryPreferenceStore.h"

class ProfileStoreTest : public ::testing::Test {
protected:
    ProfileStoreTest() {
        prefs::SetCurrent(&store);
        CloudSave::Install(&cloud);
    }
    // Both are withdrawn here, before the members they point to are destroyed.
    ~ProfileStoreTest() override {
        CloudSave::Install(nullptr);
        prefs::SetCurrent(nullptr);
    }

    prefs::MemoryPreferenceStore store;
    RecordingCloudSave cloud;
};

class FixtureMissionTable : public MissionSource {
public:
    void Add(int index, int rewardCarat, AchievementType type, int count) {
        // Adding an index a second time replaces its row.
        rows[index] = AchievementRow{index, rewardCarat, static_cast<int>(type), count};
    }
    std::optional<AchievementRow> FindAchievement(int index) const override {
        const auto found = rows.find(index);
        if (found == rows.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<int, AchievementRow> rows;
};

// Rows that offer no Write for an Account are passed over both when filling and when comparing.
template <typename Row>
concept WritableRow = requires(Account& account) { Row::Write(account); };

// Every kept field gets a value unlike its start value and unlike the other fields' values.
inline void FillDistinct(Account& account) {
    int next = 1;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        using Kind = typename Row::Kind;
        if constexpr (WritableRow<Row>) {
            auto& field = Row::Write(account);
            if constexpr (std::is_same_v<Kind, profile_field::Bool>) {
                // A flag has just two values, so flipping it is the only way to differ from its
                // start value.
                field = !field;
            } else if constexpr (std::is_same_v<Kind, profile_field::Int> ||
                                 std::is_same_v<Kind, profile_field::ClearedStage>) {
                field = 100 + next;
            } else if constexpr (std::is_same_v<Kind, profile_field::Float>) {
                field = static_cast<float>(next) + 0.1f;
            } else if constexpr (std::is_same_v<Kind, profile_field::Text>) {
                // The ending lies outside ASCII, so text that loses its encoding on the way
                // through the store shows up as a difference.
                field = "text " + std::to_string(next) + " \xED\x95\x9C";
            } else if constexpr (std::is_same_v<Kind, profile_field::Date> ||
                                 std::is_same_v<Kind, profile_field::BonusDate>) {
                // The day never exceeds 28, so the date is valid in every month and value() has
                // something to return. For next = 30 this is 2022-07-03 06:30:30.
                field = DateTime::FromParts(2020 + next % 7, 1 + next % 12, 1 + next % 28, next % 24, next % 60,
                                            (next * 7) % 60)
                            .value();
            } else if constexpr (std::is_same_v<Kind, profile_field::Ticks>) {
                // Neighbouring values differ by a single tick, so rounding to whole seconds would
                // be noticed.
                field = DateTime(637'000'000'000'000'000 + next);
            } else if constexpr (std::is_same_v<Kind, profile_field::Stars>) {
                field = std::vector<StageStar>{{1, 3}, {2, 1}, {next, 2}};
            } else {
                // A field kind without a branch above stops the build here instead of going
                // unfilled.
                static_assert(std::is_same_v<Kind, profile_field::IntList>);
                field = std::vector<int>{7, 9, next};
            }
        }
        // Counts skipped rows too, so a field's value depends on its place in the row list.
        ++next;
        return true;
    });
}

// What a profile copied from a stored one must hold, field by field.
inline void ExpectCopied(const Account& source, const Account& copy, bool fromSnapshot) {
    const Account fresh;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        using Load = typename Row::Load;
        if constexpr (WritableRow<Row>) {
            SCOPED_TRACE(std::string(Row::name));
            // A kept field must still equal that of a fresh Account, so `copy` has to start out as
            // one. LocalOnly fields are kept only when loading from a snapshot.
            const bool kept = std::is_same_v<Load, profile_field::Keep> ||
                              (fromSnapshot && std::is_same_v<typename Row::Scope, profile_field::LocalOnly>);
            if constexpr (profile_field::IsLoadAs<Load>) {
                // Such a row loads as a fixed value from the store, whatever the source held. From
                // a snapshot it falls through to the general comparison below.
                if (!fromSnapshot) {
                    EXPECT_EQ(Row::Read(copy), Load::value);
                    return true;
                }
            }
            EXPECT_EQ(Row::Read(copy), kept ? Row::Read(fresh) : Row::Read(source));
        }
        return true;
    });
}
