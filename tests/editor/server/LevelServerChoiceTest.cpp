// Which level server the editor gets from its command line, its settings and the environment.

#include <gtest/gtest.h>

#include <map>

#include "editor/server/LevelServerChoice.h"
#include "platform/log/Log.h"

namespace {

// A table of cases feeds a stages folder, user settings and a made-up environment into the level
// server choice, then checks the chosen server's description and what was logged. The environment
// is a lookup function over its own copy of the map, so it stays valid after the call and the
// process's real variables play no part. Names not in the map come back as unset.
settings::Settings::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(LevelServerChoice, FolderFirstThenTheFtpServerWhenAHostAndAPasswordAreThere) {
    struct Case {
        const char* what;
        std::string stagesDir;
        std::string userSettings;
        std::map<std::string, std::string> environment;
        std::string described;      // empty: no server
        std::string logMentions;
    };
    // The defaults hold everything but a password, so each case decides for itself whether one is
    // available and from where.
    const std::string defaults = R"({"levelServer": {"host": "10.1.2.3", "port": 2121,
        "folder": "00_SaveMap/08_Qelvo/", "user": "editor", "tls": "try"}})";
    const Case cases[] = {
        {"a folder wins", "/tmp/stages", R"({"levelServer": {"password": "8841"}})", {}, "/tmp/stages/", "folder"},
        {"password in the user file", "", R"({"levelServer": {"password": "8841"}})", {},
         "ftp://10.1.2.3:2121/00_SaveMap/08_Qelvo/", "as editor"},
        {"password in the environment", "", "{}", {{"QELVO_LEVEL_SERVER_PASSWORD", "x y"}},
         "ftp://10.1.2.3:2121/00_SaveMap/08_Qelvo/", "as editor"},
        {"no password", "", "{}", {}, "", "QELVO_LEVEL_SERVER_PASSWORD"},
        {"no host", "", R"({"levelServer": {"host": "", "password": "8841"}})", {}, "", "levelServer.host"},
        {"a folder climbing out", "", R"({"levelServer": {"folder": "../etc/", "password": "8841"}})", {}, "",
         "levelServer.folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case keep one user text from carrying over into the next.
        settings::Settings loaded;
        ASSERT_TRUE(loaded.LoadDefaultsText(defaults));
        ASSERT_TRUE(loaded.LoadUserText(c.userSettings));
        logging::Capture log;
        const std::unique_ptr<LevelServer> server = MakeLevelServer(c.stagesDir, loaded, Environment(c.environment));
        // No server and an empty description compare alike, which lets one column cover both
        // outcomes.
        EXPECT_EQ(server ? server->Describe() : "", c.described);
        EXPECT_TRUE(log.Contains(c.logMentions)) << (log.Lines().empty() ? "" : log.Lines().back());
        for (const std::string& line : log.Lines()) {
            // Both passwords used in the table are looked for in every case's log lines, whether
            // or not a server was made.
            EXPECT_EQ(line.find("8841"), std::string::npos) << line;
            EXPECT_EQ(line.find("x y"), std::string::npos) << line;
        }
    }
}

}  // namespace
