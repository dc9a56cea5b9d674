#pragma once

// A small HTTPS server on 127.0.0.1 for the HTTP client's tests, with a certificate made at test
// time by the openssl tool. Each path answers with a list of canned responses, one per request
// (the last one repeats); every connection is served on a thread of its own. A request body is
// read by its Content-Length, and every request is kept for the test to look at.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/http_client.h"
#include "tests/test_support.h"

namespace test_support {

struct CannedResponse {
    std::string bytes;  // the whole answer, status line and headers included
    // Wait this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // Close the connection after reading the request, without an answer.
    bool drop = false;
};

// "HTTP/1.1 <status>" with Connection: close, the extra header lines and the body; the length
// header is left out when withLength is false, so the body ends with the connection.
std::string HttpAnswer(int status, const std::string& body, const std::string& headers = {},
                       bool withLength = true);

// A key and a self-signed certificate for 127.0.0.1, made in folder; false with the tool's
// error output when that failed.
bool MakeLoopbackCertificate(const std::filesystem::path& folder,
                             std::filesystem::path& certificate, std::filesystem::path& key,
                             std::string& error);

// One part of a multipart/form-data request: its header lines (CRLF between them) and content.
struct ReceivedPart {
    std::string headers;
    std::string content;
};
// The parts of a request as the server got it, split at the boundary its Content-Type header
// names (given back in boundary); empty when the body is not well-formed multipart.
std::vector<ReceivedPart> ParseMultipartRequest(const std::string& request, std::string* boundary);

class TlsTestServer {
public:
    TlsTestServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool running() const { return listener_ >= 0; }
    uint16_t port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Answer(const std::string& path, std::vector<CannedResponse> responses);
    // How many requests the path has had.
    int Hits(const std::string& path);
    // The last request to the path as it came in (request line, headers and body); "" for none.
    std::string LastRequest(const std::string& path);

private:
    void AcceptLoop();
    void Serve(int connection);
    CannedResponse Next(const std::string& path, std::string request);

    void* context_ = nullptr;  // SSL_CTX*
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, std::vector<CannedResponse>> answers_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::string> lastRequests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A fixture for the suites that talk to the server: one loopback certificate for the suite, a
// fresh server for every test, and no proxy from the environment between client and server.
class TlsServerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        std::string error;
        ASSERT_TRUE(MakeLoopbackCertificate(folder_->path(), certificate_, key_, error)) << error;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        server_ = std::make_unique<TlsTestServer>(certificate_, key_);
        ASSERT_TRUE(server_->running());
    }

    // Options that trust the test certificate, with short time limits.
    platform::HttpOptions TrustingHttpOptions() const {
        platform::HttpOptions options;
        options.extraCaFile = certificate_;
        options.connectTimeout = std::chrono::milliseconds(2000);
        options.totalTimeout = std::chrono::milliseconds(3000);
        return options;
    }

    ScopedEnvironment noProxy_{"no_proxy", std::string("127.0.0.1")};
    std::unique_ptr<TlsTestServer> server_;
    static inline TempFolder* folder_ = nullptr;
    static inline std::filesystem::path certificate_;
    static inline std::filesystem::path key_;
};

}  // namespace test_support
