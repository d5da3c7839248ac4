// A group of writes reaches the file together or not at all: a process killed inside the group
// leaves none of its writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class WriteGroupTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qelvo-group-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "store.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }
    std::unique_ptr<prefs::SqlitePreferenceStore> Open() const { return prefs::SqlitePreferenceStore::Open(path, nullptr); }

    fs::path folder;
    std::string path;
};

TEST_F(WriteGroupTest, AKillInsideTheGroupLeavesNoneOfItsWrites) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("carats", 0);
        store->SetBytes("pending", prefs::Bytes{1});
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Open();
        if (!store) _exit(2);
        prefs::WriteGroup group(*store);
        store->SetInt("carats", 300);
        store->DeleteKey("pending");
        raise(SIGKILL);  // before the group ends
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("carats", -1), 0);
    EXPECT_TRUE(store->HasKey("pending"));

    // The same writes with the group ended are all kept.
    {
        prefs::WriteGroup group(*store);
        store->SetInt("carats", 300);
        store->DeleteKey("pending");
        EXPECT_TRUE(group.Commit());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("carats", -1), 300);
    EXPECT_FALSE(reopened->HasKey("pending"));
}

}  // namespace
