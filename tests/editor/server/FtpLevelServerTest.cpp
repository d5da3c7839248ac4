// The FTP level server against a real FTP server on loopback.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/editor/server/FtpServerFixture.h"

namespace {

using editortest::FtpMode;
using editortest::FtpServerFixture;
using editortest::FtpTestServer;

// These tests drive the level server through store, fetch and list, and then check the outcome
// from two independent sides: the files on disk and the peer's log of the commands it received.
// The log shows what a return value cannot, such as the transfer type, the rename after an upload,
// or that no login was sent at all. Switching the peer's mode in the middle of a test produces
// failures on demand. Both stage texts use CR LF and differ in length, so converted line ends or
// remains of an older stage would show up in the comparisons.
const std::string kStage = "[data]\r\n0,0,4,\r\n1,101,0,\r\n[data]\r\n0,0,12,\r\n5,0,0,\r\n";
const std::string kNewStage = "[data]\r\n2,2,2,\r\n[data]\r\n7,7,7,\r\n";

class FtpLevelServerTest : public FtpServerFixture {};

TEST_F(FtpLevelServerTest, StoredStagesListAndFetchByteForByte) {
    auto levels = LevelServer();
    const std::string summary = "1,27,20,3\r\n2,0,0,0\r\n";
    ASSERT_TRUE(levels->Store("150.txt", kStage).ok);
    ASSERT_TRUE(levels->Store("ball100_3.txt", kNewStage).ok);
    ASSERT_TRUE(levels->Store("Score.txt", summary).ok);

    const LevelServerListing listing = levels->List();
    ASSERT_TRUE(listing.result.ok) << listing.result.error;
    // The order is by byte value: digits, then capitals, then small letters, which puts Score.txt
    // before ball100_3.txt.
    EXPECT_EQ(listing.names, (std::vector<std::string>{"150.txt", "Score.txt", "ball100_3.txt"}));

    const LevelServerFile fetched = levels->Fetch("150.txt");
    ASSERT_TRUE(fetched.result.ok) << fetched.result.error;
    EXPECT_FALSE(fetched.missing);
    EXPECT_EQ(fetched.bytes, kStage);  // CR LF kept both ways
    EXPECT_EQ(StageOnDisk("150.txt"), kStage);
    EXPECT_EQ(levels->Fetch("Score.txt").bytes, summary);

    // A store replaces the stage whole.
    ASSERT_TRUE(levels->Store("150.txt", kNewStage).ok);
    EXPECT_EQ(levels->Fetch("150.txt").bytes, kNewStage);

    // Binary mode for every transfer, and each stage reached its name by a rename.
    std::string type;
    for (const nlohmann::json& entry : server.Log()) {
        const std::string command = entry.at("cmd");
        if (command == "USER") type.clear();  // a new connection
        if (command == "TYPE") type = entry.at("arg");
        if (command == "RETR" || command == "STOR") {
            EXPECT_EQ(type, "I") << command << " " << entry.at("arg");
        }
    }
    const std::vector<std::string> commands = server.Commands();
    // Three first stores and one replacement make four uploads, each paired with one rename.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "STOR"), 4);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "RNTO"), 4);
    // Exactly three files remain, so no temporary upload name is left behind in the stage folder.
    EXPECT_EQ(FilesOnDisk(), (std::vector<std::string>{"150.txt", "Score.txt", "ball100_3.txt"}));
}

TEST_F(FtpLevelServerTest, AnEmptyFolderListsNothingAndAMissingStageIsMissing) {
    auto levels = LevelServer();
    const LevelServerListing listing = levels->List();
    ASSERT_TRUE(listing.result.ok) << listing.result.error;
    EXPECT_TRUE(listing.names.empty());

    // A stage that is not there is a successful answer with the missing flag set, which lets a
    // caller tell it from a request that failed.
    const LevelServerFile file = levels->Fetch("151.txt");
    EXPECT_TRUE(file.result.ok) << file.result.error;
    EXPECT_TRUE(file.missing);
    EXPECT_TRUE(file.bytes.empty());
}

TEST_F(FtpLevelServerTest, ARefusedLoginIsAReadableFailureOfEveryRequest) {
    std::filesystem::create_directories(StagePath(""));
    {
        // The stage is written straight to disk because a store through the refused login could
        // not put it there. The temporary stream closes at the end of the statement, so the bytes
        // are on disk before the first request.
        std::ofstream(StagePath("150.txt"), std::ios::binary) << kStage;
    }
    struct Case {
        const char* what;
        bool rightPassword;
        FtpMode mode;
    };
    for (const Case& c : {Case{"wrong password", false, FtpMode::Normal},
                          Case{"server refusing every login", true, FtpMode::RefuseLogin}}) {
        SCOPED_TRACE(c.what);
        server.SetMode(c.mode);
        auto levels = LevelServerWith(c.rightPassword ? password : password + "x", Options());

        const LevelServerListing listing = levels->List();
        EXPECT_FALSE(listing.result.ok);
        EXPECT_NE(listing.result.error.find("login refused"), std::string::npos) << listing.result.error;
        // The message names the setting to look at, not only what went wrong.
        EXPECT_NE(listing.result.error.find("levelServer.user"), std::string::npos) << listing.result.error;

        const LevelServerFile file = levels->Fetch("150.txt");
        EXPECT_FALSE(file.result.ok);
        // A refused login must not look like a missing stage, or a caller could take an existing
        // stage for a free name.
        EXPECT_FALSE(file.missing);

        const LevelServerResult stored = levels->Store("150.txt", kNewStage);
        EXPECT_FALSE(stored.ok);
        // 530 is FTP's reply code for not being logged in.
        EXPECT_NE(stored.error.find("530"), std::string::npos) << stored.error;
        EXPECT_EQ(StageOnDisk("150.txt"), kStage);
    }
}

TEST_F(FtpLevelServerTest, ATransferDroppedMidwayFailsAndLeavesTheStageAsItWas) {
    auto levels = LevelServer();
    ASSERT_TRUE(levels->Store("150.txt", kStage).ok);
    // The text comes to 200034 bytes, far longer than the stage it would replace, so a partial
    // overwrite could not pass for the old content.
    const std::string longStage = kNewStage + std::string(200000, '0') + "\r\n";

    server.SetMode(FtpMode::DropTransfer);
    const LevelServerResult stored = levels->Store("150.txt", longStage);
    EXPECT_FALSE(stored.ok);
    EXPECT_NE(stored.error.find("unchanged"), std::string::npos) << stored.error;
    const LevelServerFile fetched = levels->Fetch("150.txt");
    EXPECT_FALSE(fetched.result.ok) << "a fetch broken off midway must not give half a stage";
    EXPECT_TRUE(fetched.bytes.empty());

    server.SetMode(FtpMode::Normal);
    // The same level server object works again once the peer does, so a broken transfer does not
    // leave it unusable. Comparing inside EXPECT_TRUE keeps a mismatch from printing the long
    // text.
    EXPECT_TRUE(levels->Fetch("150.txt").bytes == kStage);  // not half of the long one
    EXPECT_TRUE(StageOnDisk("150.txt") == kStage);
    int drops = 0;
    for (const nlohmann::json& entry : server.Log()) drops += entry.value("event", "") == "dropped" ? 1 : 0;
    // One break for the store and one for the fetch; this proves that both failures came from a
    // dropped transfer and not from something earlier. Only event entries carry the "event" key,
    // hence the lookup with a default.
    EXPECT_EQ(drops, 2);
}

TEST_F(FtpLevelServerTest, NamesThatAreNotStageFilesAreRefusedBeforeAnyRequest) {
    auto levels = LevelServer();
    // FTP ends a command at CR LF, so a name containing one would put a second command, here DELE,
    // on the connection. The others are near misses: leading zeros, stray blanks, another letter
    // case, a path, or a ball100 number outside the accepted range, such as 0 and 11.
    for (const std::string name : {"../1.txt", "1\r\nDELE 150.txt", "1.txt\r\nDELE 150.txt", "MapID.txt", "",
                                   ".txt", "150", "0150.txt", " 150.txt", "150.txt ", "-1.txt", "sub/150.txt",
                                   "ball100_11.txt", "ball100_0.txt", "score.txt", "150.TXT", "150.txt.part"}) {
        SCOPED_TRACE(name);
        const LevelServerResult stored = levels->Store(name, kStage);
        EXPECT_FALSE(stored.ok);
        EXPECT_NE(stored.error.find("is not a stage file name"), std::string::npos) << stored.error;
        EXPECT_EQ(stored.error.find('\r'), std::string::npos) << "the name is shown with its controls escaped";
        const LevelServerFile fetched = levels->Fetch(name);
        EXPECT_FALSE(fetched.result.ok);
        EXPECT_FALSE(fetched.missing);
    }
    // An empty log means that not even a login was attempted for these names.
    EXPECT_TRUE(server.Log().empty()) << server.Log().dump();
}

TEST_F(FtpLevelServerTest, AFolderThatIsNotThereIsAFailureNotAnEmptyList) {
    // Built directly, since the fixture's helpers always use the stage folder that exists.
    auto levels = std::make_unique<FtpLevelServer>(net::FtpClient(Account(password), Options()), "00_SaveMap/09_None/");
    const LevelServerListing listing = levels->List();
    EXPECT_FALSE(listing.result.ok);
    EXPECT_NE(listing.result.error.find("09_None"), std::string::npos) << listing.result.error;
    EXPECT_FALSE(levels->Store("150.txt", kStage).ok);
}

TEST_F(FtpLevelServerTest, DescribeNamesTheFolderWithoutCredentials) {
    const std::string described = LevelServer()->Describe();
    // The whole string is compared, so a user name or password slipped in anywhere would fail the
    // test.
    EXPECT_EQ(described, "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/00_SaveMap/08_Qelvo/");
}

class FtpLevelServerTlsTest : public FtpServerFixture {
protected:
    // Only TLS is switched on; the mode keeps its default, Normal.
    FtpLevelServerTlsTest() : FtpServerFixture(FtpTestServer::Start{.tls = true}) {}
};

TEST_F(FtpLevelServerTlsTest, TheLoginAndTheStagesGoOverTlsWhenTheServerOffersIt) {
    net::FtpOptions options = Options();
    // The peer's certificate is signed by a test authority that the client knows only through this
    // file.
    options.caFile = server.CaFile();
    auto levels = LevelServerWith(password, options);
    ASSERT_TRUE(levels->Store("150.txt", kStage).ok);
    EXPECT_EQ(levels->Fetch("150.txt").bytes, kStage);

    const nlohmann::json entries = server.Log();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.at(0).at("cmd"), "AUTH");
    for (const nlohmann::json& entry : entries) {
        // AUTH is the request that starts TLS, so it necessarily travels before the connection is
        // protected.
        if (entry.at("cmd") == "AUTH") continue;
        EXPECT_TRUE(entry.at("secure").get<bool>()) << entry.dump();  // the password too
        if (entry.at("cmd") == "STOR" || entry.at("cmd") == "RETR") {
            EXPECT_TRUE(entry.at("data_protected").get<bool>()) << entry.dump();
        }
    }
    EXPECT_FALSE(log.Contains("in the clear"));
}

TEST_F(FtpLevelServerTlsTest, AServerCertificateNotSignedByATrustedAuthorityStopsTheLogin) {
    auto levels = LevelServerWith(password, Options());  // the system's authorities only
    const LevelServerResult stored = levels->Store("150.txt", kStage);
    EXPECT_FALSE(stored.ok);
    EXPECT_NE(stored.error.find("TLS failed"), std::string::npos) << stored.error;
    // The handshake has to fail before USER, so neither the name nor the password leaves the
    // client.
    for (const nlohmann::json& entry : server.Log()) EXPECT_NE(entry.at("cmd"), "USER") << "the login was sent";
}

TEST_F(FtpLevelServerTest, RequiredTlsRefusesAServerWithoutIt) {
    net::FtpOptions options = Options();
    // The peer of this fixture offers no TLS. Under Required the client must give up before PASS
    // and not carry on unprotected.
    options.tls = net::FtpTls::Required;
    const LevelServerListing listing = LevelServerWith(password, options)->List();
    EXPECT_FALSE(listing.result.ok);
    EXPECT_NE(listing.result.error.find("TLS failed"), std::string::npos) << listing.result.error;
    for (const std::string& command : server.Commands()) EXPECT_NE(command, "PASS");
}

}  // namespace
