#pragma once
// CurlHttpClient: HttpClient over libcurl. TLS peer and host checks are always on; a CA file (a
// test server's own authority) may replace the system's authorities.

#include <string>

#include "platform/net/HttpClient.h"

namespace net {

class CurlHttpClient : public HttpClient {
public:
    // `caFile` empty: the system's certificate authorities.
    explicit CurlHttpClient(std::string caFile = "");
    HttpAnswer Post(const HttpPost& request) override;

private:
    std::string caFile;
};

}  // namespace net
