/*
 * Serves stage files from one folder through an FTP client. Fetch and Store check the file name
 * before they make a request. A failed answer goes through Failure, which builds and logs one
 * message for the designer; a good one passes NoteUnsecured and becomes the result. A file that is
 * not found is the exception: Fetch reports it by a flag and not as a failure.
 */
#include "editor/server/FtpLevelServer.h"

#include <algorithm>

#include "editor/server/LevelServerFileName.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kTemporarySuffix = ".part";

// A name list split at its line ends (CR LF, or LF from some servers), empty entries dropped.
std::vector<std::string> Names(const std::string& text) {
    // The last name needs no line end: `end` then becomes the text's size, and `start` moves past
    // it and ends the loop. "1.txt" CR LF CR LF "2.txt" gives two names, as the empty line between
    // them is dropped.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    // Sorts by characters, not by number: "10.txt" comes before "2.txt".
    std::sort(names.begin(), names.end());
    return names;
}

std::string Advice(net::FtpFailure failure) {
    switch (failure) {
        case net::FtpFailure::Login: return " (check levelServer.user and the password)";
        case net::FtpFailure::Connect: return " (check levelServer.host and levelServer.port)";
        case net::FtpFailure::Tls: return " (check levelServer.tls and levelServer.caFile)";
        default: return "";
    }
}

}  // namespace

FtpLevelServer::FtpLevelServer(net::FtpClient client, std::string folder)
    : client(std::move(client)), folder(std::move(folder)) {
    // The plain name `folder` is the parameter, already moved from, so the member needs `this->`.
    // The slash lets a file name be appended directly; an empty folder stays empty, because adding
    // a slash would turn it into "/".
    if (!this->folder.empty() && this->folder.back() != '/') this->folder += '/';
}

std::string FtpLevelServer::Describe() const { return client.Address(folder); }

LevelServerResult FtpLevelServer::Failure(const std::string& doing, const net::FtpAnswer& answer,
                                          const std::string& outcome) const {
    // `doing` must read well before the address: "fetch 150.txt from" gives "cannot fetch 150.txt
    // from", then the address, the failure's name, advice where there is some, the detail and
    // `outcome`.
    std::string why = "cannot " + doing + " " + Describe() + ": " + std::string(net::FailureName(answer.failure)) +
                      Advice(answer.failure);
    if (!answer.detail.empty()) why += ": " + answer.detail;
    why += outcome;
    logging::Warning("Editor.LevelServer > {0}", why);
    return LevelServerResult::Failed(std::move(why));
}

void FtpLevelServer::NoteUnsecured(const net::FtpAnswer& answer) const {
    if (answer.secured) return;
    logging::WriteOnce(logging::Level::Warning,
                       "Editor.LevelServer > " + Describe() +
                           " offers no TLS: the login crossed the network in the clear (use it on the studio's "
                           "network only)");
}

LevelServerListing FtpLevelServer::List() {
    const net::FtpAnswer answer = client.ListNames(folder);
    if (!answer.Ok()) return {Failure("list", answer), {}};
    NoteUnsecured(answer);
    return {LevelServerResult::Done(), Names(answer.body)};
}

LevelServerFile FtpLevelServer::Fetch(const std::string& fileName) {
    LevelServerFile file;
    file.result = CheckLevelServerFileName(fileName);
    if (!file.result.ok) return file;
    net::FtpAnswer answer = client.Fetch(folder, fileName);
    // `result` still holds the Done of the name check, so the caller gets ok together with
    // `missing` and empty bytes. It must test `missing` before it uses the bytes.
    if (answer.failure == net::FtpFailure::NotFound) {
        file.missing = true;
        return file;
    }
    if (!answer.Ok()) {
        file.result = Failure("fetch " + fileName + " from", answer);
        return file;
    }
    NoteUnsecured(answer);
    file.bytes = std::move(answer.body);
    return file;
}

LevelServerResult FtpLevelServer::Store(const std::string& fileName, const std::string& bytes) {
    LevelServerResult checked = CheckLevelServerFileName(fileName);
    if (!checked.ok) return checked;
    // The first name is where the upload goes, such as "150.txt.part"; the last is the name the
    // file is to end up with.
    const net::FtpAnswer answer = client.Store(folder, fileName + kTemporarySuffix, bytes, fileName);
    if (!answer.Ok()) return Failure("store " + fileName + " on", answer, "; the stage there is unchanged");
    NoteUnsecured(answer);
    logging::Info("Editor.LevelServer > stored {0}{1} ({2} bytes): {3}", Describe(), fileName, bytes.size(),
                  answer.reply);
    return LevelServerResult::Done();
}
