/*
 * Exercises the SQLite-backed preference store through real files, each test in a temporary folder
 * that is removed afterwards. A test opens a store, writes values by key and type, and reads them
 * back; the round-trip and kill tests open the file again, so that what they read came from disk.
 * Other tests damage the file's bytes or kill a writing child process, then check what a later
 * open reports or finds. Destroying a store ends its use of the file, which is why writes sit in
 * an inner scope before the file is read or reopened.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and the folder's
        // real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "qelvo-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "store.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns null after recording the failure, since a fatal ASSERT can't be used in a function
    // that returns a value. Callers therefore assert the result before using it.
    std::unique_ptr<prefs::SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = prefs::SqlitePreferenceStore::Open(path, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    std::string path;
};

TEST_F(SqlitePreferenceStoreTest, EveryTypeRoundTripsAndSurvivesReopen) {
    const prefs::Bytes allBytes = [] {
        prefs::Bytes bytes;
        for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
        return bytes;
    }();
    // The explicit length keeps the zero byte and the b after it; built from the bare literal, the
    // string would end at "a".
    const std::string textWithNul("a\0b", 3);
    const float quietNan = std::numeric_limits<float>::quiet_NaN();
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->SetInt("MusicOn", 1));
        EXPECT_TRUE(store->SetInt("IntMin", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store->SetFloat("GameSpeed", 1.1f));
        EXPECT_TRUE(store->SetFloat("NegativeZero", -0.0f));
        EXPECT_TRUE(store->SetFloat("Smallest", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store->SetFloat("NotANumber", quietNan));
        EXPECT_TRUE(store->SetString("Nickname", "켈보 قلفو"));
        EXPECT_TRUE(store->SetString("WithNul", textWithNul));
        EXPECT_TRUE(store->SetString("Empty", ""));
        EXPECT_TRUE(store->SetBytes("SaveData", allBytes));
        EXPECT_TRUE(store->SetBytes("NoBytes", {}));
        EXPECT_TRUE(store->SetInt64("Int64Min", std::numeric_limits<std::int64_t>::min()));
        // This is 2^62 + 1. A double has 53 significant bits and would drop the final 1, so the
        // value shows that 64-bit integers are not passed through floating point.
        EXPECT_TRUE(store->SetInt64("NextBonusItemDate", 0x4000000000000001LL));
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // Each default differs from the value written, so a read that fell back to its default can't
    // pass.
    EXPECT_EQ(store->GetInt("MusicOn", -1), 1);
    EXPECT_EQ(store->GetInt("IntMin", -1), std::numeric_limits<int>::min());
    // Floats are compared by their bits where == would mislead: NaN is unequal to itself, and
    // -0.0f equals 0.0f although only the first has the sign bit, 0x80000000.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("GameSpeed", 0.0f)), std::bit_cast<std::uint32_t>(1.1f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("NegativeZero", 1.0f)), 0x80000000u);
    EXPECT_EQ(store->GetFloat("Smallest", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("NotANumber", 0.0f)), std::bit_cast<std::uint32_t>(quietNan));
    EXPECT_EQ(store->GetString("Nickname", "-"), "켈보 قلفو");
    EXPECT_EQ(store->GetString("WithNul", "-"), textWithNul);
    EXPECT_EQ(store->GetString("Empty", "-"), "");
    EXPECT_EQ(store->GetBytes("SaveData", {9}), allBytes);
    // HasKey tells a stored value of no bytes from a missing key.
    EXPECT_TRUE(store->HasKey("NoBytes"));
    EXPECT_EQ(store->GetBytes("NoBytes", {9}), prefs::Bytes{});
    EXPECT_EQ(store->GetInt64("Int64Min", 1), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store->GetInt64("NextBonusItemDate", 1), 0x4000000000000001LL);
}

TEST_F(SqlitePreferenceStoreTest, MissingKeyOrAnotherTypeGivesTheDefault) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "7");
    store->SetBytes("bytes", {1, 2});
    store->SetInt64("int64", 8);

    // Each loop leaves out the one key that holds the type asked for. Values that could be
    // converted are not: the text "7" and the 64-bit 8 both give GetInt's default of -1.
    for (const char* key : {"missing", "float", "text", "bytes", "int64"}) EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    for (const char* key : {"missing", "int", "text", "bytes", "int64"}) EXPECT_EQ(store->GetFloat(key, -1.0f), -1.0f) << key;
    for (const char* key : {"missing", "int", "float", "bytes", "int64"}) EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    for (const char* key : {"missing", "int", "float", "text", "int64"}) EXPECT_EQ(store->GetBytes(key, {9}), prefs::Bytes{9}) << key;
    for (const char* key : {"missing", "int", "float", "text", "bytes"}) EXPECT_EQ(store->GetInt64(key, -1), -1) << key;
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_F(SqlitePreferenceStoreTest, OverwriteReplacesTypeAndDeleteRemoves) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("FirstPlay", 1);
    store->SetString("FirstPlay", "yes");
    // A key holds one value of one type, so writing the text drops the integer, and GetInt now
    // falls back to -1.
    EXPECT_EQ(store->GetInt("FirstPlay", -1), -1);
    EXPECT_EQ(store->GetString("FirstPlay"), "yes");

    EXPECT_TRUE(store->DeleteKey("FirstPlay"));
    EXPECT_FALSE(store->HasKey("FirstPlay"));
    // The return value tells whether something was removed, so deleting the same key again gives
    // false.
    EXPECT_FALSE(store->DeleteKey("FirstPlay"));
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNotSql) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("kept", 1);
    // Pasted into a statement, this key would close its quoted text and drop the table. The later
    // read of "kept" shows the table is still there, and the check for "x" shows the key was not
    // cut at the quote.
    const std::string hostile = "x'); DROP TABLE preference; --";
    EXPECT_TRUE(store->SetString(hostile, "v"));
    EXPECT_EQ(store->GetString(hostile), "v");
    EXPECT_TRUE(store->SetInt("", 3));  // the empty key is a key like any other
    EXPECT_EQ(store->GetInt("", 0), 3);
    EXPECT_EQ(store->GetInt("kept", 0), 1);
    EXPECT_FALSE(store->HasKey("x"));
}

TEST_F(SqlitePreferenceStoreTest, RefusesDamagedOrUnusableFilesAndLeavesThemAlone) {
    {  // a store with one page damaged in the middle of its table
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // 200 values of 300 bytes make 60,000 bytes of data, well beyond the three 4096-byte
        // blocks the damage below relies on.
        for (int index = 0; index < 200; ++index) store->SetBytes("k" + std::to_string(index), prefs::Bytes(300, 7));
    }
    std::string damaged = ReadFile(path);
    ASSERT_GT(damaged.size(), 3 * 4096u);
    // Overwrites bytes 8192 to 8391. The SQLite header at the start of the file stays intact, so
    // the file still looks like a database and the damage shows only when its content is checked.
    for (std::size_t offset = 2 * 4096; offset < 2 * 4096 + 200; ++offset) damaged[offset] = '\xA5';
    const std::string damagedPath = (folder / "damaged.db").string();
    std::ofstream(damagedPath, std::ios::binary) << damaged;

    const std::string textPath = (folder / "notes.db").string();
    std::ofstream(textPath, std::ios::binary) << std::string(5000, 'x');
    const std::string folderPath = (folder / "a-folder").string();
    fs::create_directory(folderPath);

    for (const std::string& file : {damagedPath, textPath, folderPath}) {
        // The folder has no bytes to compare, so only the two files are checked for being
        // unchanged.
        const bool isFile = fs::is_regular_file(file);
        const std::string before = isFile ? ReadFile(file) : "";
        std::string error;
        EXPECT_EQ(prefs::SqlitePreferenceStore::Open(file, &error), nullptr) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        if (isFile) {
            EXPECT_EQ(ReadFile(file), before) << file;
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, ProcessKilledDuringWritesLeavesTheLastCommittedValues) {
    constexpr std::size_t kBlobSize = 4 << 20;  // large enough that each write takes a while on disk
    { ASSERT_NE(OpenStore(), nullptr); }

    // The child sends the number of each finished round through this pipe. The store made above is
    // already closed, because an SQLite connection must not be carried across fork.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill. Returning from here would run the parent's
    // remaining checks and TearDown in a second process, deleting the folder under test.
    if (child == 0) {
        close(reports[0]);
        auto store = prefs::SqlitePreferenceStore::Open(path, nullptr);
        if (!store) _exit(2);
        // The order is what the final checks rest on: blob, then counter, then report. A reported
        // round thus has both of its writes finished.
        for (int round = 1;; ++round) {
            if (!store->SetBytes("SaveData", prefs::Bytes(kBlobSize, static_cast<std::uint8_t>(round)))) _exit(3);
            if (!store->SetInt("counter", round)) _exit(4);
            if (write(reports[1], &round, sizeof round) != sizeof round) _exit(5);
        }
    }
    // With the parent's copy of the write end closed, read returns 0 once the child is gone;
    // otherwise the draining loop below would wait forever.
    close(reports[1]);
    int lastReported = 0;
    // Waits for three full rounds so there are committed values to lose. It also ends if the child
    // exits early, as read then returns 0.
    while (lastReported < 3 && read(reports[0], &lastReported, sizeof lastReported) == sizeof lastReported) {
    }
    // Kill while a write transaction is under way: its rollback journal is on disk.
    const std::string journal = path + "-journal";
    bool journalSeen = false;
    // The deadline keeps the polling from hanging should the journal never appear.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!journalSeen && std::chrono::steady_clock::now() < giveUp) journalSeen = fs::exists(journal);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    // Rounds finished between the third report and the kill are still in the pipe; reading them
    // out makes lastReported the newest one.
    int reported = 0;
    while (read(reports[0], &reported, sizeof reported) == sizeof reported) lastReported = reported;
    close(reports[0]);
    EXPECT_TRUE(journalSeen);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const int counter = store->GetInt("counter", -1);
    // The counter can't be behind the last report, but it can be one ahead if the kill fell
    // between SetInt and the report.
    EXPECT_GE(counter, lastReported);
    EXPECT_LE(counter, lastReported + 1);
    const prefs::Bytes blob = store->GetBytes("SaveData");
    ASSERT_EQ(blob.size(), kBlobSize);
    const std::uint8_t first = blob.front();
    // The blob is written before the counter, so it may be one round ahead: with counter at 7, its
    // bytes are 7, or 8 if round 8's blob was committed. The cast wraps as the child's did, so
    // round 256 gives 0.
    EXPECT_TRUE(first == static_cast<std::uint8_t>(counter) || first == static_cast<std::uint8_t>(counter + 1));
    // Each round fills the blob with a single value, so one differing byte would mean a mix of two
    // writes.
    EXPECT_EQ(std::count(blob.begin(), blob.end(), first), static_cast<std::ptrdiff_t>(kBlobSize));
    // Recovery must also leave the store writable, with no lock or journal of the dead process in
    // the way.
    EXPECT_TRUE(store->SetInt("counter", 0));
}

}  // namespace
