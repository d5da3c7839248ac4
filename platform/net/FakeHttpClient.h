#pragma once
// FakeHttpClient: answers each POST from a script and keeps what was posted, for tests.

#include <deque>
#include <functional>
#include <vector>

#include "platform/net/HttpClient.h"

namespace net {

class FakeHttpClient : public HttpClient {
public:
    HttpAnswer Post(const HttpPost& request) override {
        posted.push_back(request);
        if (!IsAllowedUrl(request.url)) return {HttpFailure::RefusedUrl, 0, {}};
        if (answers.empty()) return {HttpFailure::Connect, 0, {}};
        HttpAnswer answer = answers.front();
        answers.pop_front();
        if (answer.Answered() && answer.body.size() > request.maxAnswerBytes) {
            return {HttpFailure::AnswerTooLarge, answer.status, {}};
        }
        if (onPost) onPost(request);
        return answer;
    }

    // Queues the next answer: a body with a status, or a failure.
    void Answer(std::string body, long status = 200) { answers.push_back({HttpFailure::None, status, std::move(body)}); }
    void Fail(HttpFailure failure) { answers.push_back({failure, 0, {}}); }

    std::deque<HttpAnswer> answers;
    std::vector<HttpPost> posted;
    // Runs inside each answered POST (a test's look at the store at that moment).
    std::function<void(const HttpPost&)> onPost;
};

}  // namespace net
