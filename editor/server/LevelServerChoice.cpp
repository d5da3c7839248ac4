/*
 * Decides where stages are read and written, and builds the matching LevelServer. A named folder
 * wins before a setting is read. Otherwise the account, TLS mode, timeouts and folder come from
 * the settings: a missing host, user or password or a refused folder ends in a warning and null,
 * while an unknown TLS mode only warns. Callers must be ready for null.
 */
#include "editor/server/LevelServerChoice.h"

#include "editor/server/FtpLevelServer.h"
#include "editor/server/LocalFolderLevelServer.h"
#include "platform/log/Log.h"

namespace {

// The match is exact, so "Required" with a capital gives no value and the caller falls back.
std::optional<net::FtpTls> TlsOf(const std::string& text) {
    if (text == "try") return net::FtpTls::Try;
    if (text == "required") return net::FtpTls::Required;
    if (text == "off") return net::FtpTls::Off;
    return std::nullopt;
}

std::string PasswordOf(const settings::Settings& settings, const settings::Settings::EnvironmentLookup& environment) {
    if (environment) {
        // A value from the lookup wins even when it is empty. The settings are not asked then, and
        // the empty password makes MakeLevelServer return null. The lookup itself may also be
        // unset, which leaves the settings alone to answer.
        if (std::optional<std::string> password = environment(kLevelServerPasswordVariable)) return *password;
    }
    return settings.GetString("levelServer.password");
}

}  // namespace

std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir) {
    return MakeLevelServer(stagesDir, settings::Current(), settings::Settings::SystemEnvironment);
}

std::unique_ptr<LevelServer> MakeLevelServer(const std::string& stagesDir, const settings::Settings& settings,
                                             const settings::Settings::EnvironmentLookup& environment) {
    // Returning here means that a designer with a local folder needs no levelServer settings.
    if (!stagesDir.empty()) {
        auto folder = std::make_unique<LocalFolderLevelServer>(stagesDir);
        logging::Info("Editor.LevelServer > stages in the folder {0}", folder->Describe());
        return folder;
    }
    net::FtpAccount account;
    account.host = settings.GetString("levelServer.host");
    account.port = settings.GetInt("levelServer.port", 21);
    account.user = settings.GetString("levelServer.user");
    account.password = PasswordOf(settings, environment);
    if (account.host.empty() || account.user.empty()) {
        logging::Warning("Editor.LevelServer > no level server: set levelServer.host and levelServer.user in the "
                         "settings, or give a stage folder with --stages-dir");
        return nullptr;
    }
    // Tested after host and user, so a setup that lacks everything is told about those first and
    // about the password on the next try.
    if (account.password.empty()) {
        logging::Warning("Editor.LevelServer > no level server: set levelServer.password in the user settings file "
                         "(--settings) or the environment variable {0}, or give a stage folder with --stages-dir",
                         kLevelServerPasswordVariable);
        return nullptr;
    }
    net::FtpOptions options;
    const std::string tls = settings.GetString("levelServer.tls", "try");
    if (std::optional<net::FtpTls> chosen = TlsOf(tls)) {
        options.tls = *chosen;
    } else {
        // options.tls keeps the default from net::FtpOptions here, so this message depends on that
        // default being Try.
        logging::Warning("Editor.LevelServer > levelServer.tls is \"{0}\", not try, required or off: using try", tls);
    }
    options.caFile = settings.GetString("levelServer.caFile");
    // The value is read as a float and the cast drops its fraction: 2500.9 becomes 2500 ms.
    options.connectTimeoutMs = static_cast<int>(settings.GetPositiveFloat("levelServer.connectTimeoutMs", 5000));
    options.transferTimeoutMs = static_cast<int>(settings.GetPositiveFloat("levelServer.transferTimeoutMs", 60000));
    const std::string folder = settings.GetString("levelServer.folder", FtpLevelServer::kDefaultFolder);
    // Tested before the client is built, so a refused folder does not get as far as a server
    // object.
    if (!net::FtpClient::IsPlainFolder(folder)) {
        logging::Warning("Editor.LevelServer > no level server: levelServer.folder \"{0}\" is not a plain path "
                         "below the login folder",
                         folder);
        return nullptr;
    }
    auto server = std::make_unique<FtpLevelServer>(net::FtpClient(account, options), folder);
    // Names the place and the user; the password must stay out of this line.
    logging::Info("Editor.LevelServer > stages on {0} as {1}", server->Describe(), account.user);
    return server;
}
