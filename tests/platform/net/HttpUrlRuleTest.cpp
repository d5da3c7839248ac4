/*
 * Checks which URLs the HTTP client accepts and how it reports a refused URL apart from a failed
 * connection.
 */
#include <gtest/gtest.h>

#include "platform/net/CurlHttpClient.h"

namespace {

TEST(HttpUrlRuleTest, PlainHttpOnlyToLoopback) {
    // The parsed host decides, not how the text begins: what stands before an @ is user
    // information, and a name that merely starts with the loopback digits is another host. An
    // empty host is refused even with https.
    const std::pair<const char*, bool> rows[] = {
        {"https://pay.example.com:3000/request/", true},
        {"https://10.0.0.4/request/", true},
        {"http://127.0.0.1:3000/request/", true},
        {"http://localhost:3000/request/", true},
        {"http://[::1]:3000/request/", true},
        {"http://pay.example.com:3000/request/", false},
        {"http://127.0.0.1.example.com/request/", false},
        {"http://127.0.0.1@pay.example.com/request/", false},
        {"http://10.0.0.4/request/", false},
        {"ftp://127.0.0.1/", false},
        {"https:///request/", false},
        {"", false},
    };
    for (const auto& [url, allowed] : rows) EXPECT_EQ(net::IsAllowedUrl(url), allowed) << url;
}

TEST(HttpUrlRuleTest, TheCurlClientRefusesPlainHttpBeforeConnecting) {
    net::CurlHttpClient client;
    net::HttpPost post;
    post.url = "http://pay.example.com:3000/request/purchasePlaystore";
    EXPECT_EQ(client.Post(post).failure, net::HttpFailure::RefusedUrl);
}

TEST(HttpUrlRuleTest, NoServerIsAFailureNotAnAnswer) {
    net::CurlHttpClient client;
    net::HttpPost post;
    // Port 1 on loopback normally has no listener, so connecting fails at once; the time limit
    // bounds the wait otherwise.
    post.url = "http://127.0.0.1:1/request/csNameCreate";
    post.totalTimeoutMs = 2000;
    EXPECT_EQ(client.Post(post).failure, net::HttpFailure::Connect);
}

}  // namespace
