/*
 * Sends a blocking HTTP POST over a new libcurl handle and turns the outcome into an HttpAnswer.
 * Post checks the URL, sets the options and runs the transfer, during which curl calls Collect
 * with pieces of the body. Afterwards it maps curl's result code to an HttpFailure. The handle and
 * the header list belong to unique_ptrs, so an early return frees them too.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace net {

namespace {

// Shared between Post and Collect for one transfer; body points into Post's own answer and is not
// owned here.
struct Reading {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reading = static_cast<Reading*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body stays within the limit: with 90 of 100 bytes held, a
    // piece of 20 is refused whole.
    if (reading->body->size() + bytes > reading->limit) {
        reading->tooLarge = true;
        return 0;  // stops the transfer
    }
    reading->body->append(data, bytes);
    return bytes;
}

void StartCurlOnce() {
    // curl's global start must come before its handles are used; call_once keeps it to a single
    // run even when clients are built on several threads.
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::string caFile) : caFile(std::move(caFile)) { StartCurlOnce(); }

HttpAnswer CurlHttpClient::Post(const HttpPost& request) {
    if (!IsAllowedUrl(request.url)) return {HttpFailure::RefusedUrl, 0, {}};
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return {HttpFailure::Other, 0, {}};
    CURL* handle = easy.get();

    const std::string contentType = "Content-Type: " + request.contentType;
    curl_slist* list = curl_slist_append(nullptr, contentType.c_str());
    // A header name with no value tells curl to leave that header out, so a larger body is not
    // held back waiting for the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, ListDeleter> headers(list);

    HttpAnswer answer;
    Reading reading{&answer.body, request.maxAnswerBytes};
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an answer with its own status, since its target has not been
    // through IsAllowedUrl.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // curl does not copy these bytes, so request.body must stay unchanged until the transfer ends.
    // The explicit size lets the body contain zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reading);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    // A status such as 404 or 500 also arrives here, because the transfer itself worked; callers
    // must look at status.
    if (code == CURLE_OK) return answer;
    answer.body.clear();
    // Tested first, because curl reports the stop made by Collect as a plain write error, which
    // would otherwise end up as Other.
    if (reading.tooLarge) {
        answer.failure = HttpFailure::AnswerTooLarge;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        answer.failure = HttpFailure::TimedOut;
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_SSL_CONNECT_ERROR ||
               code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
               code == CURLE_UNSUPPORTED_PROTOCOL) {
        answer.failure = HttpFailure::Connect;
    } else {
        answer.failure = HttpFailure::Other;
    }
    return answer;
}

}  // namespace net
