// What the loader copies into the profile from each source, field by field: a record and a snapshot
// whose every field holds a value of its own come out as the copy rules say, and a snapshot whose
// lists are null or missing still gives a profile that saves.

#include "tests/ui/profile_load/LoadWorld.h"

#include "core/tables/FlagTable.h"
#include "tests/core/AccountFixture.h"

namespace {

using profile_load::LoadWorld;

TEST(LoaderCopyTest, EveryFieldOfTheDeviceRecord) {
    // Made before the run's profile, which is then the current one the games service answers.
    Account source;
    FillDistinct(source);
    LoadWorld w;
    w.SignedIn(false);
    w.StoreRecord(SaveDataUtility::MakeRecord(source));
    w.RunLoader();
    ExpectCopied(source, LoadWorld::Profile(), false);
}

TEST(LoaderCopyTest, EveryFieldOfTheCloudSnapshotWhichBecomesTheDeviceRecord) {
    Account source;
    FillDistinct(source);
    LoadWorld w;
    // Signed in, though the profile does not say so (a field the copies leave alone).
    LoadWorld::Profile().m_lastgooglelogin = false;
    const DateTime attended = DateTime::FromParts(2031, 2, 3, 4, 5, 6, DateTimeKind::Local).value();
    w.PutInCloud(SaveDataUtility::MakeSnapshot(source, {DateTime(), attended}).ToJson());
    std::vector<DateTime> attendances;
    LoadWorld::Profile().links.setAttendance = [&](DateTime time) { attendances.push_back(time); };
    w.RunLoader();

    Account& profile = LoadWorld::Profile();
    EXPECT_EQ(attendances, std::vector<DateTime>{attended});
    EXPECT_EQ(w.StoredRecord().record, SaveDataUtility::MakeRecord(profile));
    ExpectCopied(source, profile, true);
}

TEST(LoaderCopyTest, NullOrMissingListsOfASnapshotBecomeEmptyAndTheProfileSaves) {
    for (const char* text : {R"({"level":3,"qelvoCounts":300,"mapstars":null,"purchasingList":null})",
                             R"({"level":3,"qelvoCounts":300})"}) {
        SCOPED_TRACE(text);
        LoadWorld w;
        w.PutInCloud(text);
        w.RunLoader();
        Account& profile = LoadWorld::Profile();
        ASSERT_EQ(profile.profileSource, ProfileSource::Snapshot);
        EXPECT_EQ(profile.mapstars, std::vector<StageStar>{});
        EXPECT_TRUE(profile.purchasingList.empty());
        EXPECT_EQ(w.StoredRecord().record.qelvoCounts, 300);

        ASSERT_TRUE(w.LaterSaveReachesTheCloud());
        const std::string written(w.service.savedBytes.begin(), w.service.savedBytes.end());
        EXPECT_NE(written.find(R"("mapstars":[])"), std::string::npos) << written;
        EXPECT_NE(written.find(R"("purchasingList":[])"), std::string::npos) << written;
    }
}

TEST(LoaderCopyTest, ARestoredRankFlagOfZeroIsTheDeviceLanguagesFlag) {
    LoadWorld w;
    LoadWorld::Profile().DeviceLanguage = "KR";
    w.PutInCloud(R"({"level":3,"rankflag":0})");
    w.RunLoader();
    EXPECT_EQ(LoadWorld::Profile().RankingFlag, FlagTable::FindFlag("KR"));
}

}  // namespace
