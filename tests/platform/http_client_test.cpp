/*
 * Tests HTTPS reads against a local TLS server that gives canned answers by path and counts the
 * requests for each. The fixture's options trust its certificate and set a small body limit, and
 * single tests then change the time-out, the trust or the stop token. Failures are expected as a
 * status and an error text in the response, not as exceptions. Above the single request, the text
 * reader is checked for its retries, and the clean-up of answers is tested without any server.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/http_text.h"
#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::CannedResponse;
using test_support::HttpAnswer;

class HttpClient : public test_support::TlsServerTest {
protected:
    // Options that trust the test certificate, with short limits.
    platform::HttpOptions Trusting() const {
        platform::HttpOptions options = TrustingHttpOptions();
        // Small enough for a test body to go one byte over it: 1001 bytes fail and exactly 1000
        // pass.
        options.maxResponseBytes = 1000;
        return options;
    }
};

TEST_F(HttpClient, ReadsA2xxAnswerAndFollowsRedirectsThatStayOnHttps) {
    server_->Answer("/version", {{HttpAnswer(200, "1.8\n")}});
    server_->Answer("/moved",
                    {{HttpAnswer(302, "", "Location: " + server_->Url("/version") + "\r\n")}});
    server_->Answer("/empty", {{HttpAnswer(204, "")}});
    // Both paths must give the same result, so after a redirect the status is the final 200 and
    // not the 302.
    for (const char* path : {"/version", "/moved"}) {
        platform::HttpResponse response = platform::HttpGet(server_->Url(path), Trusting());
        EXPECT_TRUE(response.ok) << path << ": " << response.error;
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.body, "1.8\n") << path;
        EXPECT_EQ(response.error, "") << path;
    }
    platform::HttpResponse empty = platform::HttpGet(server_->Url("/empty"), Trusting());
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.status, 204);
}

TEST_F(HttpClient, FailuresComeBackAsTexts) {
    // The same server and port, but named by a plain http address, which is used both directly and
    // as a redirect target.
    const std::string http = "http://127.0.0.1:" + std::to_string(server_->port()) + "/version";
    server_->Answer("/version", {{HttpAnswer(200, "1.8")}});
    server_->Answer("/missing", {{HttpAnswer(404, "not here")}});
    server_->Answer("/moved", {{HttpAnswer(301, "", "Location: " + http + "\r\n")}});
    // A redirect without a Location leads nowhere, so it is reported as a plain HTTP 302.
    server_->Answer("/found", {{HttpAnswer(302, "")}});
    server_->Answer("/slow", {{HttpAnswer(200, "late"), 5000ms}});
    server_->Answer("/long", {{HttpAnswer(200, std::string(1001, 'x'), "", false)}});
    server_->Answer("/long-with-length", {{HttpAnswer(200, std::string(1001, 'x'))}});
    server_->Answer("/at-cap", {{HttpAnswer(200, std::string(1000, 'x'), "", false)}});
    struct Case {
        std::string url;
        bool trust;
        long status;
        std::string error;  // the start of the error text; empty for success
    };
    // The status is 0 where no answer was received, and keeps its value where an answer came but
    // was turned down, as with the 301 or the 200 that is too long.
    const std::vector<Case> cases = {
        {server_->Url("/missing"), true, 404, "HTTP 404"},
        {server_->Url("/found"), true, 302, "HTTP 302"},
        {server_->Url("/moved"), true, 301, "Network error (1): redirect away from https"},
        {server_->Url("/slow"), true, 0, "Network error (28)"},
        {server_->Url("/long"), true, 200, "Response too large (over 1000 bytes)"},
        {server_->Url("/long-with-length"), true, 200, "Response too large (over 1000 bytes)"},
        {server_->Url("/at-cap"), true, 200, ""},
        {server_->Url("/version"), false, 0, "Network error (60)"},
        {http, true, 0, "Bad URL"},
        {"ftp://127.0.0.1/version", true, 0, "Bad URL"},
        {"no address at all", true, 0, "Bad URL"},
        {"https://", true, 0, "Bad URL"},
    };
    for (const Case& c : cases) {
        platform::HttpOptions options = Trusting();
        // A tenth of the 5000 ms that the slow answer takes, so that case ends by time-out and
        // well within the 2 s checked below.
        options.totalTimeout = 500ms;
        // Without the extra certificate file the test server's certificate cannot be verified, and
        // the request must fail before any answer.
        if (!c.trust) options.extraCaFile.clear();
        const auto start = Clock::now();
        platform::HttpResponse response = platform::HttpGet(c.url, options);
        EXPECT_LT(Clock::now() - start, 2s) << c.url;
        EXPECT_EQ(response.ok, c.error.empty()) << c.url;
        EXPECT_EQ(response.status, c.status) << c.url;
        // Compares only the start of the text, as the rest may vary. An expected empty text
        // matches anything here, so success rests on the ok check above.
        EXPECT_EQ(response.error.substr(0, c.error.size()), c.error)
            << c.url << ": " << response.error;
        if (!response.ok) {
            EXPECT_FALSE(response.error.empty()) << c.url;
        }
        EXPECT_LE(response.body.size(), 1000u) << c.url;
    }
    // No request went out over an unverified connection or over plain http.
    EXPECT_EQ(server_->Hits("/version"), 0);
}

TEST_F(HttpClient, AStopRequestEndsAWaitingTransfer) {
    server_->Answer("/slow", {{HttpAnswer(200, "late"), 5000ms}});
    std::stop_source stop;
    platform::HttpOptions options = Trusting();
    options.stop = stop.get_token();
    std::thread stopper([&stop] {
        // The request is already waiting for its 5000 ms answer when the stop comes, so returning
        // within 2 s shows that the wait was broken off.
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    const auto start = Clock::now();
    platform::HttpResponse response = platform::HttpGet(server_->Url("/slow"), options);
    stopper.join();
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "Network error (42): stopped");
}

TEST_F(HttpClient, TextReadsTryThreeTimesAndKeepOnlyTheAnswerThatWorked) {
    // One answer for each try: an error status, a body of 2000 bytes over the limit of 1000, then
    // a good one. Nothing of the first two may show up in the result, which is trimmed to "1.9".
    server_->Answer("/flaky", {{HttpAnswer(500, "oops")},
                               {HttpAnswer(200, std::string(2000, 'y'), "", false)},
                               {HttpAnswer(200, "  1.9\r\n")}});
    server_->Answer("/down", {{HttpAnswer(503, "")}});
    platform::HttpOptions options = Trusting();
    std::string error = "stale";
    EXPECT_EQ(platform::HttpGetText(server_->Url("/flaky"), options, 3, &error), "1.9");
    // Success clears the error, both the "stale" from the caller and those of the failed tries.
    EXPECT_EQ(error, "");
    EXPECT_EQ(server_->Hits("/flaky"), 3);

    EXPECT_EQ(platform::HttpGetText(server_->Url("/down"), options, 3, &error), "");
    // When all tries fail, the text is empty and the error tells why.
    EXPECT_EQ(error, "HTTP 503");
    EXPECT_EQ(server_->Hits("/down"), 3);
}

TEST(HttpText, AnswersAreTakenLineByLine) {
    // The two-byte character would take bytes 4096 and 4097. A cut at 4096 would split it, so the
    // line ends after 4095 bytes; the 5000 single-byte letters are cut at exactly 4096.
    const std::string longLine = std::string(4095, 'a') + "\xc3\xa9" + "tail";
    struct Case {
        std::string body;
        std::string text;
    };
    // Carriage returns are dropped and do not end a line, so "b\rc" becomes "bc". Blank lines stay
    // in the middle but go at the end, and the limit holds for each line, so "next" survives
    // behind a cut one.
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {" \r\n\t 1.8 \r\n\r\n", "1.8"},
             {"a\r\nb\rc\nlast", "a\nbc\nlast"},
             {"one\n\ntwo\n", "one\n\ntwo"},
             {longLine + "\nnext", std::string(4095, 'a') + "\nnext"},
             {std::string(5000, 'b'), std::string(4096, 'b')},
         }) {
        EXPECT_EQ(platform::NormaliseTextAnswer(c.body), c.text) << c.body.substr(0, 40);
    }
}

}  // namespace
