// A start after one that could not look into the saved game: signed in, it reads the saved game
// even though the device has a record. An empty saved game clears the mark; a snapshot is weighed
// against the record and the one with more progress is played while the other is kept aside, so
// that neither profile is lost. Without the read the record is played and the mark stays.

#include "tests/ui/profile_load/LoadWorld.h"

#include <functional>

#include "core/profile/CloudSnapshotGuard.h"

namespace {

using games::RequestStatus;
using profile_load::LoadWorld;

struct Case {
    const char* name;
    std::function<void(LoadWorld&)> script;
    int level;  // of the profile played: the record's 7 or the snapshot's level
    int carats;
    bool snapshotPlayed;
    bool stillUnverified;
};

const Case cases[] = {
    {"the saved game empty", [](LoadWorld&) {}, 7, 700, false, false},
    {"a snapshot further on", [](LoadWorld& w) { w.PutInCloud(LoadWorld::SnapshotText(12, 30, 1200)); }, 12, 1200,
     true, false},
    {"a snapshot at the same stage with more stars",
     [](LoadWorld& w) { w.PutInCloud(LoadWorld::SnapshotText(7, 21, 900)); }, 7, 900, true, false},
    {"a snapshot behind the record", [](LoadWorld& w) { w.PutInCloud(LoadWorld::SnapshotText(5, 40, 500)); }, 7, 700,
     false, false},
    {"a snapshot level with the record", [](LoadWorld& w) { w.PutInCloud(LoadWorld::SnapshotText(7, 20, 800)); }, 7,
     700, false, false},
    {"the read fails again",
     [](LoadWorld& w) {
         w.PutInCloud(LoadWorld::SnapshotText(12, 30, 1200));
         w.service.readAnswer = RequestStatus::Failed;
     },
     7, 700, false, true},
    {"not signed in",
     [](LoadWorld& w) {
         w.PutInCloud(LoadWorld::SnapshotText(12, 30, 1200));
         w.SignedIn(false);
     },
     7, 700, false, true},
};

TEST(UnverifiedCloudTest, ALaterStartReadsTheSavedGameAndKeepsTheProfileItDoesNotPlay) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWorld w;
        w.StoreRecord(LoadWorld::Record(7, 20, 700));
        ASSERT_TRUE(CloudSnapshotGuard::MarkUnverified("an earlier read failed"));
        c.script(w);
        const prefs::Bytes record = w.store.GetBytes(LoadWorld::recordKey);
        const std::string snapshot(w.service.savedBytes.begin(), w.service.savedBytes.end());
        w.RunLoader();

        Account& profile = LoadWorld::Profile();
        EXPECT_TRUE(profile.isLoadDelay);
        EXPECT_EQ(profile.lastclearstage, c.level);
        EXPECT_EQ(profile.m_myqelvo, c.carats);
        EXPECT_EQ(profile.profileSource, c.snapshotPlayed ? ProfileSource::Snapshot : ProfileSource::Record);
        EXPECT_EQ(CloudSnapshotGuard::IsUnverified(), c.stillUnverified);

        // The profile that lost is kept on the device.
        const bool snapshotLost = !c.snapshotPlayed && !snapshot.empty() && !c.stillUnverified;
        EXPECT_EQ(w.store.HasKey(SaveDataUtility::ReplacedRecordKey), c.snapshotPlayed);
        if (c.snapshotPlayed) {
            EXPECT_EQ(w.store.GetBytes(SaveDataUtility::ReplacedRecordKey), record);
            EXPECT_EQ(w.StoredRecord().record, SaveDataUtility::MakeRecord(profile));
        } else {
            EXPECT_EQ(w.store.GetBytes(LoadWorld::recordKey), record) << "the record played is not rewritten";
        }
        EXPECT_EQ(w.store.HasKey(SaveDataUtility::ReplacedSnapshotKey), snapshotLost);
        if (snapshotLost) {
            EXPECT_EQ(w.store.GetString(SaveDataUtility::ReplacedSnapshotKey), snapshot);
        }

        EXPECT_EQ(w.LaterSaveReachesTheCloud(), !c.stillUnverified);
        if (!c.stillUnverified) {
            const std::string written(w.service.savedBytes.begin(), w.service.savedBytes.end());
            EXPECT_EQ(SaveData_Cloud::FromJson(written)->qelvoCounts, c.carats);
        }
    }
}

TEST(UnverifiedCloudTest, TheDevicesOwnFieldsStayWhenTheSnapshotWins) {
    LoadWorld w;
    SaveData record = LoadWorld::Record(7, 20, 700);
    record.gdpr_agree = true;
    record.lobby_banner_click = 4;
    w.StoreRecord(record);
    CloudSnapshotGuard::MarkUnverified("an earlier read failed");
    w.PutInCloud(LoadWorld::SnapshotText(12, 30, 1200));
    w.RunLoader();
    EXPECT_EQ(LoadWorld::Profile().lastclearstage, 12);
    EXPECT_TRUE(LoadWorld::Profile().m_gdpr_agree);
    EXPECT_EQ(LoadWorld::Profile().m_lobby_banner_click, 4);
}

}  // namespace
