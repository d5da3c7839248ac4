#pragma once
// HttpClient: one synchronous POST to a web server, as the purchase report sends it. Every host
// outside loopback is reached over HTTPS with the certificate checked; plain http is refused unless
// the host is 127.0.0.1, ::1 or localhost (a local test server).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct HttpPost {
    std::string url;
    std::string contentType = "text/json";
    std::string body;
    // Limits of the whole exchange; both are always set.
    int connectTimeoutMs = 3000;
    int totalTimeoutMs = 10000;
    // An answer body longer than this fails the request.
    std::size_t maxAnswerBytes = 64 * 1024;
};

enum class HttpFailure {
    None,
    RefusedUrl,   // not https, and not plain http to loopback, or not a URL at all
    Connect,      // no connection (refused, unknown host, TLS or certificate failure)
    TimedOut,
    AnswerTooLarge,
    Other,
};

struct HttpAnswer {
    HttpFailure failure = HttpFailure::None;
    // The HTTP status; the body is read whatever it is.
    long status = 0;
    std::string body;

    bool Answered() const { return failure == HttpFailure::None; }
};

std::string_view FailureName(HttpFailure failure);

// Whether `url` may be asked: https anywhere, http only to a loopback host.
bool IsAllowedUrl(std::string_view url);

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpAnswer Post(const HttpPost& request) = 0;
};

}  // namespace net
