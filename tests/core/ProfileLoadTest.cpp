// The device path of the profile load, and the rule that nothing stores the profile before a load
// has decided where it came from (a save before it wrote a new profile over the player's record).

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "tests/core/AccountFixture.h"

namespace {

constexpr std::string_view recordKey = SaveDataUtility::SaveDataKey;

class ProfileLoadTest : public ProfileStoreTest {
protected:
    // Puts encoded bytes straight into the store, because a save through SaveDataUtility is
    // refused before a load. Fields other than the two set here come from a default account.
    void StoreRecord(int carats, int level) {
        SaveData record = SaveDataUtility::MakeRecord(Account{});
        record.qelvoCounts = carats;
        record.level = level;
        store.SetBytes(recordKey, SaveDataUtility::Encode(record));
    }
    // Decodes the stored bytes without going through an account, so the check does not depend on
    // the load it is meant to judge.
    int StoredCarats() const { return SaveDataUtility::Decode(store.GetBytes(recordKey)).record.qelvoCounts; }
};

TEST_F(ProfileLoadTest, NoSaveBeforeALoadHasDecidedWhereTheProfileComesFrom) {
    StoreRecord(12345, 7);
    Account account;
    // Taken after StoreRecord, so the write that sets up the record is not counted.
    const int writes = store.WriteCount();
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"the frame step's save", [] { SaveDataUtility::Save(); }},
        {"the daily mission count at the scene start",
         [&] { account.UpdateAchievement(true, AchievementDailyType::StageStart, AchievementType::None); }},
        {"a carat grant", [&] { account.IncreaseCoin(5); }},
        {"the save with the cloud snapshot", [&] { account.SaveGoogleData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logging::Capture capture;
        c.save();
        // One line exactly: each way of saving must be refused and must report it once, not stay
        // silent or repeat it.
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("refused: no load has decided where the profile comes from"));
    }
    // The refusal must come before anything is written: no store write, no cloud save, and the
    // record still holds its 12345.
    EXPECT_EQ(store.WriteCount(), writes);
    EXPECT_EQ(cloud.SaveCount(), 0);
    EXPECT_EQ(StoredCarats(), 12345);
}

TEST_F(ProfileLoadTest, AStoredRecordIsLoadedAndThenSavedWithItsValues) {
    StoreRecord(12345, 7);
    Account account;
    EXPECT_EQ(account.LoadStoredProfile(DateTime::Calendar(2030, 1, 1)), ProfileSource::Record);
    EXPECT_TRUE(account.isLoadDelay);
    EXPECT_EQ(account.m_myqelvo, 12345);
    EXPECT_EQ(account.Last_ClearStageNum(), 7);

    // The same call that was refused before a load now saves: the daily count becomes 1, and the
    // loaded carats and level go back into the record unchanged.
    account.UpdateAchievement(true, AchievementDailyType::StageStart, AchievementType::None);
    const SaveDataUtility::LoadResult saved = SaveDataUtility::Load(recordKey);
    EXPECT_EQ(saved.record.qelvoCounts, 12345);
    EXPECT_EQ(saved.record.level, 7);
    EXPECT_EQ(saved.record.Achievement_Daily_StageStart_Count, 1);

    // The load runs once per run: a second call neither reads nor copies again.
    account.m_myqelvo = 1;
    EXPECT_EQ(account.LoadStoredProfile(DateTime()), ProfileSource::Record);
    EXPECT_EQ(account.m_myqelvo, 1);
}

TEST_F(ProfileLoadTest, WithoutAWholeRecordANewProfileIsPlayedAndTheDamagedBytesStayAside) {
    const ByteCodec::Bytes damaged{1, 0, 0};  // ends inside the first counter
    struct Case {
        const char* name;
        std::optional<ByteCodec::Bytes> stored;
        std::optional<ByteCodec::Bytes> keptAside;
    };
    // The single byte 0 counts as a cleared record, not a damaged one, so no copy is kept; only
    // bytes that fail to decode are set aside under the damaged key.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"the cleared record", ByteCodec::Bytes{0}, std::nullopt},
        {"a damaged record", damaged, damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store, so a copy set aside by one case cannot be found by the
        // next.
        prefs::MemoryPreferenceStore fresh;
        prefs::SetCurrent(&fresh);
        if (c.stored) fresh.SetBytes(recordKey, *c.stored);
        Account account;
        logging::Capture capture;
        EXPECT_EQ(account.LoadStoredProfile(DateTime()), ProfileSource::FirstRun);
        EXPECT_EQ(account.m_myqelvo, 0);
        EXPECT_EQ(fresh.HasKey(SaveDataUtility::DamagedKey(recordKey)), c.keptAside.has_value());
        if (c.keptAside) {
            EXPECT_EQ(fresh.GetBytes(SaveDataUtility::DamagedKey(recordKey)), *c.keptAside);
            EXPECT_TRUE(capture.Contains("a new profile is played"));
        }
        // A first run counts as a decided source, so saving is allowed. By now the damaged bytes
        // have been copied, and writing over the record loses nothing.
        EXPECT_TRUE(SaveDataUtility::Save(account));
        // Puts the fixture's store back before `fresh` goes out of scope, so the current store
        // never points at a destroyed one.
        prefs::SetCurrent(&store);
    }
}

// A store that cannot take the copy of a damaged record.
class NoBackupStore : public prefs::MemoryPreferenceStore {
public:
    // Refuses only keys with the damaged suffix; other writes go through, so the test can still
    // store the record itself.
    bool SetBytes(std::string_view key, const prefs::Bytes& value) override {
        if (key.ends_with("_Damaged")) return false;
        return MemoryPreferenceStore::SetBytes(key, value);
    }
};

TEST_F(ProfileLoadTest, ADamagedRecordThatCannotBeSetAsideIsNeverWrittenOver) {
    NoBackupStore noBackup;
    prefs::SetCurrent(&noBackup);
    const ByteCodec::Bytes damaged{1, 0, 0};
    noBackup.SetBytes(recordKey, damaged);
    Account account;
    logging::Capture capture;
    // Without the copy the load must not fall back to a first run. The source stays NotLoaded, and
    // that keeps the save below refused, so the only copy of the player's bytes remains in place.
    EXPECT_EQ(account.LoadStoredProfile(DateTime()), ProfileSource::NotLoaded);
    EXPECT_TRUE(capture.Contains("could not be set aside"));
    EXPECT_FALSE(SaveDataUtility::Save(account));
    EXPECT_EQ(noBackup.GetBytes(recordKey), damaged);
    // noBackup is a local object, so the fixture's store must be current again before the test
    // ends.
    prefs::SetCurrent(&store);
}

}  // namespace
