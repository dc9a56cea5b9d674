/*
 * Sends reports to a TLS server on the loopback address and checks both the bytes that arrive and
 * what becomes of the dump files. One certificate serves the whole suite, while each test gets its
 * own server, a fresh log and two dumps. Transport takes the default transport and swaps in the
 * test server's URL, its certificate and short time limits. Input lists the dumps on disk at the
 * moment it is called, so it depends on SetUp having written them. A 200 answer removes the dumps,
 * and the failing answers leave both in place.
 */
#include "app/report/report_upload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/crash/crash_dumps.h"
#include "app/report/report_endpoint.h"
#include "tests/app/log_fixture.h"
#include "tests/platform/tls_test_server.h"

namespace {

using namespace std::chrono_literals;
using test_support::HttpAnswer;

class ReportUpload : public LogFolderTest {
protected:
    static void SetUpTestSuite() {
        // Made once for the suite and released in TearDownTestSuite. The certificate and key files
        // in this folder are used by each test's server and transport, so the folder has to
        // outlive them all.
        certificates_ = new test_support::TempFolder();
        std::string error;
        ASSERT_TRUE(
            test_support::MakeLoopbackCertificate(certificates_->path(), certificate_, key_, error))
            << error;
    }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }
    void SetUp() override {
        server_ = std::make_unique<test_support::TlsTestServer>(certificate_, key_);
        ASSERT_TRUE(server_->running());
        app::GetLogFilePath();
        test_support::WriteFile(LogPath(), "first line\n");
        newer_ = Folder() / "crash-20270106-000000.dmp";
        older_ = Folder() / "crash-20270105-140309.dmp";
        // The length is explicit because the content holds a zero byte: "MDMP", the zero, CR LF
        // and "--newer" make 14 bytes, and 15 takes in the literal's terminator too. Code that
        // treats a dump as text would cut it at the zero, and the line starting with two hyphens
        // resembles a multipart boundary.
        test_support::WriteFile(newer_, std::string("MDMP\0\r\n--newer", 15));
        test_support::WriteFile(older_, "MDMP older");
        // Setting this file 100 seconds back gives the two dumps clearly different write times.
        // The dates in their names give the same order, and the tests expect the newer one first.
        std::filesystem::last_write_time(
            older_, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(100));
    }

    app::ReportTransport Transport(const std::string& path) const {
        app::ReportTransport transport = app::DefaultReportTransport();
        transport.url = server_->Url(path);
        // The server's certificate is made by the test itself, so the client has to be given it as
        // an extra authority or the TLS handshake would fail.
        transport.options.http.extraCaFile = certificate_;
        transport.options.http.connectTimeout = 2000ms;
        // Must stay well below the 5000 ms delay of the "/slow" answer, or that case would succeed
        // instead of timing out.
        transport.options.http.totalTimeout = 700ms;
        return transport;
    }
    app::ReportInput Input() const {
        app::ReportInput input;
        input.dumps = app::ListCrashDumps();
        // Quotes, a line break and a line that starts with two hyphens have to come through the
        // multipart body unchanged.
        input.note = "Clicked \"Convert\"\r\n--and then it closed";
        input.email = "user@example.org";
        input.os = "Debian GNU/Linux 12 (bookworm) build 6.1.0 (x86_64)";
        input.hid = "0123abcd-0000-4000-8000-00000000beef";
        input.logFile = LogPath();
        return input;
    }

    // Exempts the loopback address from any proxy set in the environment, so that requests reach
    // the test server directly.
    test_support::ScopedEnvironment noProxy_{"no_proxy", std::string("127.0.0.1")};
    std::unique_ptr<test_support::TlsTestServer> server_;
    std::filesystem::path newer_;
    std::filesystem::path older_;
    static inline test_support::TempFolder* certificates_ = nullptr;
    static inline std::filesystem::path certificate_;
    static inline std::filesystem::path key_;
};

TEST(ReportEndpoint, IsTheMakersHttpsAddress) {
    EXPECT_EQ(app::kLogUploadAddress, "https://www.corvalent.com/kelcrm/api/uploadlog.php");
    EXPECT_EQ(app::DefaultReportTransport().url, app::kLogUploadAddress);
    EXPECT_EQ(app::DefaultReportTransport().options.http.connectTimeout, 15000ms);
    EXPECT_EQ(app::DefaultReportTransport().options.stallLimit, 120s);
}

TEST_F(ReportUpload, TheServerGetsEveryFieldAndFileAndA200DeletesTheDumps) {
    server_->Answer("/kelcrm/api/uploadlog.php", {{HttpAnswer(200, "saved")}});
    const app::ReportInput input = Input();
    const app::ReportResult result =
        app::SendReportAndDeleteDumps(input, Transport("/kelcrm/api/uploadlog.php"));
    ASSERT_TRUE(result.sent) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(app::HasCrashDump());

    const std::string request = server_->LastRequest("/kelcrm/api/uploadlog.php");
    EXPECT_NE(request.find("\r\nUser-Agent: Corvalent converter/1.7\r\n"), std::string::npos);
    std::string boundary;
    const std::vector<test_support::ReceivedPart> parts =
        test_support::ParseMultipartRequest(request, &boundary);
    // The report adds its own line, with the system description and the dump count, before the log
    // is read for upload. The log that arrives is therefore one line longer than the one SetUp
    // wrote.
    const std::string logSent =
        "first line\n2026-03-02 09:05:03 | converter 1.7 | report | os=" + input.os + " dumps=2\n";
    struct Expected {
        std::string headers;
        std::string content;
    };
    auto field = [](const std::string& name) {
        return "Content-Disposition: form-data; name=\"" + name + "\"";
    };
    // File parts carry a file name and a content type, while plain fields have the disposition
    // header alone. Headers are compared as whole strings, so an additional header would fail the
    // test.
    auto file = [&field](const std::string& name, const std::string& fileName,
                         const std::string& type) {
        return field(name) + "; filename=\"" + fileName + "\"\r\nContent-Type: " + type;
    };
    // Parts are matched by position, so the order counts: the fields, then the log, then the dumps
    // from newest to oldest. The first dump is named "dump" and the second "dump2".
    const std::vector<Expected> expected = {
        {field("product"), "Postrel"},
        {field("sku"), "converter"},
        {field("version"), "1.7"},
        {field("os"), input.os},
        {field("hid"), input.hid},
        {field("note"), input.note},
        {field("email"), input.email},
        {field("dumps_found"), "2"},
        {file("log", "corvalent.log", "text/plain"), logSent},
        {file("dump", "crash-20270106-000000.dmp", "application/octet-stream"),
         std::string("MDMP\0\r\n--newer", 15)},
        {file("dump2", "crash-20270105-140309.dmp", "application/octet-stream"), "MDMP older"},
    };
    // Has to stop the test on a mismatch, because the loop indexes expected by the number of
    // received parts.
    ASSERT_EQ(parts.size(), expected.size()) << request.substr(0, 2000);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].headers, expected[i].headers) << i;
        EXPECT_EQ(parts[i].content, expected[i].content) << i;
    }
}

TEST_F(ReportUpload, AFailedReportKeepsTheDumps) {
    server_->Answer("/error", {{HttpAnswer(500, "broken")}});
    server_->Answer("/dropped", {{"", 0ms, true}});
    server_->Answer("/slow", {{HttpAnswer(200, "late"), 5000ms}});
    server_->Answer("/moved", {{HttpAnswer(302, "", "Location: /elsewhere\r\n")}});
    struct Case {
        const char* path;
        std::string error;  // its start
    };
    // The error is compared only up to the length of the given start. "/dropped" leaves the code
    // in the brackets open, whereas "/slow" fixes it. The redirect is reported as a failure of its
    // own and not followed.
    for (const Case& c : std::vector<Case>{{"/error", "HTTP 500"},
                                           {"/dropped", "Network error ("},
                                           {"/slow", "Network error (28)"},
                                           {"/moved", "HTTP 302"}}) {
        // Input lists the dumps again for every case, so each round relies on the one before
        // having kept them.
        const app::ReportResult result = app::SendReportAndDeleteDumps(Input(), Transport(c.path));
        EXPECT_FALSE(result.sent) << c.path;
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error)
            << c.path << ": " << result.error;
        EXPECT_EQ(app::ListCrashDumps(), (std::vector<std::filesystem::path>{newer_, older_}))
            << c.path;
        // Exactly one request: a failed report is not retried.
        EXPECT_EQ(server_->Hits(c.path), 1) << c.path;
    }
}

}  // namespace
