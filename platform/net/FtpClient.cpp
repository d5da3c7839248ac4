/*
 * Runs single FTP requests on libcurl, each with a curl handle of its own, so that no connection
 * or state is kept between calls. The public requests check folder and names first, percent-encode
 * them into a Request and hand it to Perform. Perform sets up the handle and blocks until the
 * transfer ends, while the callbacks Collect, Supply and Reply work on structs that live on its
 * stack. It then turns curl's result code and the server's reply code into one FtpAnswer, with the
 * password masked in its reply and detail texts.
 */
#include "platform/net/FtpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

namespace net {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// curl's global setup has to be done before handles are made, and not by two threads at once. The
// once_flag lets several clients be built, from different threads too, with a single setup.
void StartCurlOnce() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
// compare as below 0x20 and be taken for a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A host name, an IPv4 address or a bracketed IPv6 address: nothing that could carry a user part,
// a path or a second host into the URL.
bool IsPlainHost(std::string_view host) {
    // Inside the brackets only hex digits, ':' and '.' pass. "[]" is too short for this branch and
    // is refused below, since '[' is no host character.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        for (char c : host.substr(1, host.size() - 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        return true;
    }
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return true;
}

// Percent-encodes everything but the unreserved characters: curl decodes the path parts again
// before it sends them as CWD, RETR and STOR arguments.
std::string Encoded(std::string_view part) {
    // Works byte by byte, so a space (0x20) becomes "%20", '#' becomes "%23" and a two-byte UTF-8
    // letter becomes two escapes. '/' is encoded as well, which is why folders go through
    // EncodedFolder part by part.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// Encodes each part by itself and ends it with '/', so the slashes stay separators. Empty parts
// are dropped: "a//b c" gives "a/b%20c/", and "" stays "", the login folder.
std::string EncodedFolder(std::string_view folder) {
    std::string out;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        if (end > start) out += Encoded(folder.substr(start, end - start)) + "/";
        start = end + 1;
    }
    return out;
}

// Target of Collect: the answer's body, which it doesn't own, and the size that body may reach.
// The flag tells Perform that the transfer was stopped here and not by the network.
struct Download {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; a file of exactly `limit`
    // bytes still passes.
    if (download->body->size() + bytes > download->limit) {
        download->tooLarge = true;
        return 0;  // stops the transfer
    }
    download->body->append(data, bytes);
    return bytes;
}

// Source of Supply: the caller's bytes, not owned, and how many of them curl has taken so far.
struct Upload {
    const std::string* bytes;
    std::size_t sent = 0;
};

// curl calls this repeatedly until it returns 0, which marks the end of the file. With 10 bytes
// and room for 4 it hands over 4, 4, 2 and then 0.
std::size_t Supply(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->bytes->size() - upload->sent;
    const std::size_t n = left < room ? left : room;
    upload->bytes->copy(buffer, n, upload->sent);
    upload->sent += n;
    return n;
}

// Every reply line of the server reaches here (FTP replies come through curl's header callback).
struct Replies {
    std::string last;
    bool secured = false;
};

// The data has no terminating zero, so the line is built from its length. Anything but the full
// count as return value would make curl abort the transfer.
std::size_t Reply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* replies = static_cast<Replies*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Blank lines don't replace the last real reply, which is what the log and the error text
    // show.
    if (!line.empty()) replies->last = line;
    if (line.starts_with("234")) replies->secured = true;  // AUTH TLS accepted
    return size * count;
}

// Groups curl's codes by what the user can act on; codes not named here count as Broken. A
// transfer stopped by Collect would land there too, so Perform looks at tooLarge before it calls
// this.
FtpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_WEIRD_SERVER_REPLY:
            return FtpFailure::Connect;
        case CURLE_LOGIN_DENIED:
            return FtpFailure::Login;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return FtpFailure::Tls;
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return FtpFailure::NotFound;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_UPLOAD_FAILED:
        case CURLE_QUOTE_ERROR:
        case CURLE_FTP_COULDNT_RETR_FILE:
            return FtpFailure::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return FtpFailure::TimedOut;
        default:
            return FtpFailure::Broken;
    }
}

std::string WithoutSecret(std::string text, const std::string& secret) {
    // An empty string is found at every position, so without this return the loop would go on
    // inserting masks.
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), "******");
        // Goes on behind the mask: a password made of asterisks would otherwise be found again
        // inside its own replacement, without end.
        at += 6;
    }
    return text;
}

// For requests that end before a transfer is run: reply and body stay empty.
FtpAnswer Failed(FtpFailure failure, std::string detail) {
    FtpAnswer answer;
    answer.failure = failure;
    answer.detail = std::move(detail);
    return answer;
}

}  // namespace

std::string_view FailureName(FtpFailure failure) {
    switch (failure) {
        case FtpFailure::None: return "done";
        case FtpFailure::BadName: return "refused name";
        case FtpFailure::Connect: return "no connection";
        case FtpFailure::Login: return "login refused";
        case FtpFailure::Tls: return "TLS failed";
        case FtpFailure::NotFound: return "no such file";
        case FtpFailure::Refused: return "refused by the server";
        case FtpFailure::TimedOut: return "timed out";
        case FtpFailure::Broken: return "connection broken";
        case FtpFailure::TooLarge: return "file too large";
    }
    return "failed";
}

// What one public call asks of Perform. `upload` points at the caller's bytes, which must live
// until Perform returns; null means a download or a list, while a pointer to an empty string still
// stores an empty file.
struct FtpClient::Request {
    std::string path;  // encoded, after "ftp://host:port/"
    bool listOnly = false;
    const std::string* upload = nullptr;
    std::vector<std::string> afterwards;  // commands sent after a successful transfer
};

FtpClient::FtpClient(FtpAccount account, FtpOptions options)
    : account(std::move(account)), options(std::move(options)) {
    StartCurlOnce();
}

// Refusing control characters also keeps CR and LF out, which would end an FTP command early and
// start another one; Store puts names into its rename commands as they are.
bool FtpClient::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || IsControl(c)) return false;
    }
    return true;
}

// Applies IsPlainName to each part, so "a/../b" is refused. Empty parts are let through because
// EncodedFolder drops them; a leading '/' is refused, as paths count from the login folder.
bool FtpClient::IsPlainFolder(std::string_view folder) {
    if (folder.starts_with('/')) return false;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        if (end > start && !IsPlainName(folder.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// Text for people to read: the folder is not encoded, and the port shows only when it isn't FTP's
// default 21. Perform builds its own URL.
std::string FtpClient::Address(const std::string& folder) const {
    std::string address = "ftp://" + account.host;
    if (account.port != 21) address += ":" + std::to_string(account.port);
    return address + "/" + folder;
}

FtpAnswer FtpClient::ListNames(const std::string& folder) const {
    if (!IsPlainFolder(folder)) return Failed(FtpFailure::BadName, "the folder name is not a plain path");
    Request request;
    request.path = EncodedFolder(folder);
    // The path is empty or ends with '/', which makes curl take it for a directory and not for a
    // file.
    request.listOnly = true;
    return Perform(request);
}

FtpAnswer FtpClient::Fetch(const std::string& folder, const std::string& name) const {
    if (!IsPlainFolder(folder) || !IsPlainName(name)) {
        return Failed(FtpFailure::BadName, "the file name is not a plain name");
    }
    Request request;
    request.path = EncodedFolder(folder) + Encoded(name);
    return Perform(request);
}

FtpAnswer FtpClient::Store(const std::string& folder, const std::string& name, const std::string& bytes,
                           const std::string& renameTo) const {
    if (!IsPlainFolder(folder) || !IsPlainName(name) || (!renameTo.empty() && !IsPlainName(renameTo))) {
        return Failed(FtpFailure::BadName, "the file name is not a plain name");
    }
    Request request;
    request.path = EncodedFolder(folder) + Encoded(name);
    request.upload = &bytes;
    // curl has changed into the target folder for the transfer, so bare names are enough here.
    // They are sent as written, not percent-encoded, because curl decodes only the URL. RNFR must
    // come directly before RNTO.
    if (!renameTo.empty()) request.afterwards = {"RNFR " + name, "RNTO " + renameTo};
    return Perform(request);
}

// Shared end of all requests. The URL, the error buffer, the callback structs and the command list
// are locals that curl holds pointers to, so they must stay alive until curl_easy_perform has
// returned.
FtpAnswer FtpClient::Perform(Request& request) const {
    if (!IsPlainHost(account.host) || account.port < 1 || account.port > 65535) {
        return Failed(FtpFailure::BadName, "the server's host or port is not a plain address");
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return Failed(FtpFailure::Broken, "curl could not start");
    CURL* handle = easy.get();

    const std::string url = "ftp://" + account.host + ":" + std::to_string(account.port) + "/" + request.path;
    FtpAnswer answer;
    Download download{&answer.body, options.maxDownloadBytes};
    Upload upload{request.upload};
    Replies replies;
    char curlError[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, ListDeleter> afterwards;
    for (const std::string& command : request.afterwards) {
        // Appending returns the list's head, which is the same pointer from the second command on.
        // Without release(), reset() would free the list it has just been given.
        afterwards.reset(curl_slist_append(afterwards.release(), command.c_str()));
    }

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(handle, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, account.password.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);  // TYPE I: the bytes as they are
    // Try goes on in plain FTP when the server declines TLS; any value other than Off and Try
    // demands it for control and data connection alike.
    const long tls = options.tls == FtpTls::Off   ? CURLUSESSL_NONE
                     : options.tls == FtpTls::Try ? CURLUSESSL_TRY
                                                  : CURLUSESSL_ALL;
    curl_easy_setopt(handle, CURLOPT_USE_SSL, tls);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, Reply);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &replies);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
    if (request.listOnly) curl_easy_setopt(handle, CURLOPT_DIRLISTONLY, 1L);
    if (request.upload) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, Supply);
        curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.upload->size()));
    }
    // curl sends these only after the transfer has succeeded, so a broken upload is never renamed
    // to its final name.
    if (afterwards) curl_easy_setopt(handle, CURLOPT_POSTQUOTE, afterwards.get());

    const CURLcode code = curl_easy_perform(handle);
    long replyCode = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &replyCode);
    answer.reply = WithoutSecret(replies.last, account.password);
    answer.secured = replies.secured;
    // Success needs both: curl's OK and a final 2xx reply, such as 226 after a transfer or 250
    // after a rename.
    if (code == CURLE_OK && replyCode >= 200 && replyCode < 300) return answer;

    // Collect may already have filled in part of a file; a failed answer must not carry it.
    answer.body.clear();
    if (code == CURLE_OK) {
        answer.failure = FtpFailure::Refused;
    } else if (download.tooLarge) {
        answer.failure = FtpFailure::TooLarge;
    } else {
        answer.failure = FailureOf(code);
    }
    // The error buffer stays empty when curl has no particular message, so the general text for
    // the code stands in.
    std::string words = curlError[0] != '\0' ? curlError : curl_easy_strerror(code);
    if (!answer.reply.empty()) words += " (the server's last reply: \"" + answer.reply + "\")";
    answer.detail = WithoutSecret(words, account.password);
    return answer;
}

}  // namespace net
