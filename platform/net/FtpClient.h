#pragma once
// FtpClient: synchronous FTP on libcurl for the level editor's stage folder: a name list (NLST), a
// fetch (RETR) and a store (STOR), always in binary mode (TYPE I) so that CR LF line ends cross
// unchanged. Explicit TLS is used whenever the server offers it (or required, or off, as set);
// the certificate is always checked. The user and password go to curl as options, never into a
// URL, and no text this client returns holds the password.

#include <cstddef>
#include <string>
#include <string_view>

namespace net {

enum class FtpTls {
    Off,       // plain FTP only
    Try,       // AUTH TLS when the server offers it, else plain
    Required,  // no transfer without TLS on both connections
};

struct FtpAccount {
    std::string host;  // a name or address; "[...]" for IPv6
    int port = 21;
    std::string user;
    std::string password;
};

struct FtpOptions {
    FtpTls tls = FtpTls::Try;
    std::string caFile;  // empty: the system's certificate authorities
    int connectTimeoutMs = 5000;
    int transferTimeoutMs = 60000;  // the whole request, connection included
    std::size_t maxDownloadBytes = 16 * 1024 * 1024;
};

enum class FtpFailure {
    None,
    BadName,   // a host, folder or file name that cannot be asked for safely; nothing was sent
    Connect,   // no connection to the server
    Login,     // the server refused the user or the password
    Tls,       // TLS was required, or its handshake or the server's certificate failed
    NotFound,  // the server answered that the file does not exist
    Refused,   // the server refused the command (no such folder, no permission, a failed rename)
    TimedOut,
    Broken,    // the connection broke off during the request
    TooLarge,  // a download over maxDownloadBytes
};

std::string_view FailureName(FtpFailure failure);

struct FtpAnswer {
    FtpFailure failure = FtpFailure::None;
    std::string reply;   // the server's last reply line ("250 Rename successful."), for the log
    std::string detail;  // what went wrong, for a designer: curl's words and the last reply
    std::string body;    // the name list or the file's bytes
    bool secured = false;  // the control connection went over TLS

    bool Ok() const { return failure == FtpFailure::None; }
};

class FtpClient {
public:
    FtpClient(FtpAccount account, FtpOptions options);

    // `folder` is a path below the login folder, its parts ended by '/' ("00_SaveMap/08_Qelvo/");
    // "" is the login folder itself. Names are single path parts: no '/', no control characters,
    // not "." or "..".
    FtpAnswer ListNames(const std::string& folder) const;
    FtpAnswer Fetch(const std::string& folder, const std::string& name) const;
    // Stores `bytes` as `name`; with `renameTo` given, then renames it to that on the same
    // connection, so that the final name only ever holds a complete file.
    FtpAnswer Store(const std::string& folder, const std::string& name, const std::string& bytes,
                    const std::string& renameTo = "") const;

    // "ftp://host:port/folder", without credentials.
    std::string Address(const std::string& folder) const;

    static bool IsPlainName(std::string_view name);
    static bool IsPlainFolder(std::string_view folder);

private:
    struct Request;
    FtpAnswer Perform(Request& request) const;

    FtpAccount account;
    FtpOptions options;
};

}  // namespace net
