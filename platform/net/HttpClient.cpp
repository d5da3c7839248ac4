#include "platform/net/HttpClient.h"

namespace net {

namespace {

// The host of `url` after its "scheme://", without port or brackets; empty when there is none.
std::string_view HostOf(std::string_view rest) {
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // A user part could hide the real host from a quick reader of the setting: not accepted.
    if (authority.find('@') != std::string_view::npos) return {};
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return {};
        return authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string_view FailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "answered";
        case HttpFailure::RefusedUrl: return "refused address";
        case HttpFailure::Connect: return "no connection";
        case HttpFailure::TimedOut: return "timed out";
        case HttpFailure::AnswerTooLarge: return "answer too large";
        case HttpFailure::Other: return "failed";
    }
    return "failed";
}

bool IsAllowedUrl(std::string_view url) {
    if (StartsWith(url, "https://")) return !HostOf(url.substr(8)).empty();
    if (StartsWith(url, "http://")) {
        const std::string_view host = HostOf(url.substr(7));
        return host == "127.0.0.1" || host == "::1" || host == "localhost";
    }
    return false;
}

}  // namespace net
