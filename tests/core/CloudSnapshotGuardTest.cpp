// While the saved game is unverified, a save of the profile stays on the device (said once), and
// once a read has reached the saved game the cloud is written again. A load that never looks into
// the saved game and finds no record leaves the cloud unverified.

#include <gtest/gtest.h>

#include "core/profile/CloudSnapshotGuard.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "tests/core/AccountFixture.h"

namespace {

class CloudSnapshotGuardTest : public ProfileStoreTest {};

TEST_F(CloudSnapshotGuardTest, AnUnverifiedSavedGameIsNotWrittenUntilItIsVerified) {
    Account account;
    account.profileSource = ProfileSource::FirstRun;
    ASSERT_TRUE(CloudSnapshotGuard::MarkUnverified("the read failed"));
    EXPECT_EQ(store.GetString(CloudSnapshotGuard::kUnverifiedKey), "the read failed");

    logging::Capture log;
    account.m_myqelvo = 5;
    account.SaveGoogleData();
    account.m_myqelvo = 6;
    account.SaveGoogleData();
    EXPECT_EQ(cloud.SaveCount(), 0);
    EXPECT_EQ(SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record.qelvoCounts, 6);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("saved on this device only: the saved game is unverified (the read failed)"));

    CloudSnapshotGuard::MarkVerified();
    EXPECT_FALSE(store.HasKey(CloudSnapshotGuard::kUnverifiedKey));
    account.SaveGoogleData();
    ASSERT_EQ(cloud.SaveCount(), 1);
    EXPECT_EQ(SaveData_Cloud::FromJson(cloud.Texts()[0])->qelvoCounts, 6);
}

TEST_F(CloudSnapshotGuardTest, ADeviceOnlyLoadWithoutARecordLeavesTheCloudUnverified) {
    {
        Account fresh;
        EXPECT_EQ(fresh.LoadStoredProfile(DateTime()), ProfileSource::FirstRun);
        EXPECT_TRUE(CloudSnapshotGuard::IsUnverified());
        fresh.SaveGoogleData();
        EXPECT_EQ(cloud.SaveCount(), 0);
    }
    // A record is played as it is; the mark stays until a start reads the saved game.
    Account loaded;
    EXPECT_EQ(loaded.LoadStoredProfile(DateTime()), ProfileSource::Record);
    EXPECT_TRUE(CloudSnapshotGuard::IsUnverified());
}

}  // namespace
