#pragma once
// A real FTP server on loopback for the editor's tests: tests/peers/ftp_server.py as a child
// process on a port of its own choosing (it prints the port once it listens), one user with a
// password made for the test, and a root folder of the test's own holding the stage folder. The
// server is ended with the fixture. A test folder that includes this header calls
// qelvo_use_ftp_test_server(<its program>) in its CMakeLists.txt (tests/peers/FtpTestServer.cmake).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/server/FtpLevelServer.h"
#include "platform/log/Log.h"
#include "platform/net/FtpClient.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TempPath.h"

namespace editortest {

enum class FtpMode { Normal, RefuseLogin, DropTransfer };

inline const char* ModeName(FtpMode mode) {
    switch (mode) {
        case FtpMode::Normal: return "normal";
        case FtpMode::RefuseLogin: return "refuse-login";
        case FtpMode::DropTransfer: return "drop-transfer";
    }
    return "normal";
}

class FtpTestServer {
public:
    struct Start {
        bool tls = false;  // offer explicit TLS with a test CA's certificate
        FtpMode mode = FtpMode::Normal;
    };

    // Throws std::runtime_error when the server does not come up.
    FtpTestServer(const std::filesystem::path& root, const std::string& user, const std::string& password,
                  Start start)
        : peer(Arguments(root, user, password, start), "FTP test server") {}

    int Port() const { return peer.Ready().at("port").get<int>(); }
    // The test CA that signed the server's certificate (TLS only).
    std::string CaFile() const { return peer.Ready().at("ca_file").get<std::string>(); }

    void SetMode(FtpMode mode) { peer.Command({{"cmd", "mode"}, {"mode", ModeName(mode)}}); }
    // Every entry since the start: {"type": "command", "cmd", "arg" (PASS as asterisks), "secure",
    // "data_protected"} for each command line, {"type": "event", "event": "dropped"} for a break.
    nlohmann::json Log() { return peer.Command({{"cmd", "log"}}).at("entries"); }
    std::vector<std::string> Commands() {
        std::vector<std::string> commands;
        for (const nlohmann::json& entry : Log()) {
            if (entry.at("type") == "command") commands.push_back(entry.at("cmd").get<std::string>());
        }
        return commands;
    }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& root, const std::string& user,
                                              const std::string& password, Start start) {
        std::vector<std::string> arguments = {QELVO_FTP_PYTHON3, "-B",         QELVO_FTP_SERVER, "--root",
                                              root.string(),     "--user",     user,             "--password",
                                              password,          "--mode",     ModeName(start.mode)};
        if (start.tls) arguments.emplace_back("--tls");
        return arguments;
    }

    testsupport::PeerProcess peer;
};

// Per test: a fresh root with the stage folder "00_SaveMap/08_Qelvo/", a user and password made
// for it, the server, and a capture of every log line; at the end no line may show the password.
class FtpServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kStageFolder = "00_SaveMap/08_Qelvo/";

    explicit FtpServerFixture(FtpTestServer::Start start = {})
        : root(MakeRoot()), user("designer" + RandomText(4)), password(RandomText(12)),
          server(root, user, password, start) {}
    ~FtpServerFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void TearDown() override {
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find(password), std::string::npos) << "a log line shows the password: " << line;
        }
    }

    net::FtpAccount Account(const std::string& usePassword) const {
        return {"127.0.0.1", server.Port(), user, usePassword};
    }
    net::FtpOptions Options() const {
        net::FtpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 15000;
        return options;
    }
    std::unique_ptr<FtpLevelServer> LevelServerWith(const std::string& usePassword,
                                                    const net::FtpOptions& options) const {
        return std::make_unique<FtpLevelServer>(net::FtpClient(Account(usePassword), options), kStageFolder);
    }
    std::unique_ptr<FtpLevelServer> LevelServer() const { return LevelServerWith(password, Options()); }

    std::filesystem::path StagePath(const std::string& name) const { return root / kStageFolder / name; }
    std::string StageOnDisk(const std::string& name) const {
        std::ifstream in(StagePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> FilesOnDisk() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / kStageFolder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path root;
    std::string user;
    std::string password;
    FtpTestServer server;
    logging::Capture log;

private:
    static std::string RandomText(int length) {
        static constexpr char kLetters[] = "abcdefghijkmnpqrstuvwxyz23456789";
        std::random_device device;
        std::string text;
        for (int i = 0; i < length; ++i) text += kLetters[device() % (sizeof kLetters - 1)];
        return text;
    }
    static std::filesystem::path MakeRoot() {
        static int count = 0;
        const auto info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "fixture";
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        const std::filesystem::path path =
            testsupport::UniqueTempPath("qelvo_ftp_" + name + "_" + std::to_string(++count));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / kStageFolder);
        return path;
    }
};

}  // namespace editortest
