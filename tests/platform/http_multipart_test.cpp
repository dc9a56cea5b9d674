/*
 * Checks how multipart form uploads are built and sent. The first tests call the body builder, the
 * boundary chooser and the part check directly, with a scripted random source in place of the real
 * one. The rest post the same sample parts to a TLS test server and compare what arrived with what
 * was sent. Those tests register the server's canned answers first, then post, then read back the
 * recorded request or the hit count.
 */
#include "platform/http_multipart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using platform::FormPart;
using test_support::CannedResponse;
using test_support::HttpAnswer;

// The explicit length 11 is needed because the literal starts with a zero byte, at which a plain C
// string would end. The bytes imitate a delimiter start and a header end, so code that stops at
// zero or splits on bare dashes or blank lines would cut this part short.
const std::string kBinary = std::string("\x00\x01\xff\r\n--\r\n\r\n", 11) + "tail";

// The fields of a part are name, value, fileName, contentType and bytes. A part with a file name
// carries its content in bytes, one without carries it in value. The set covers text with a line
// break, binary data and an empty file without a content type.
std::vector<FormPart> SampleParts() {
    return {
        {"product", "Postrel", "", "", ""},
        {"note", "line one\r\nline two \xc3\xa9", "", "", ""},
        {"log", "", "corvalent.log", "text/plain", "2026-03-02 09:05:03 | x 1.7 | a | b\n"},
        {"dump", "", "crash-20270105-140309.dmp", "application/octet-stream", kBinary},
        {"empty", "", "empty.bin", "", ""},
    };
}

// A random source that hands out the given fills one after the other.
platform::RandomBytesSource Scripted(std::vector<unsigned char> fills, int* calls) {
    // The fills are copied into the returned function, but the counter stays with the caller, so
    // it must outlive the function and can be read after the call.
    return [fills, calls](void* buffer, size_t size) {
        // The index is held at the last fill: with {0xaa, 0xbb} the draws are aa, bb, bb and so
        // on. The list must not be empty, or size() - 1 would wrap around.
        std::memset(buffer, fills[std::min<size_t>(static_cast<size_t>(*calls), fills.size() - 1)],
                    size);
        ++*calls;
        return true;
    };
}

TEST(MultipartBody, PartsAreLaidOutByteForByte) {
    const std::vector<FormPart> parts = {
        {"product", "Postrel", "", "", ""},
        {"log", "", "corvalent.log", "text/plain", "a\r\nb"},
        {"empty", "", "empty.bin", "application/octet-stream", ""},
    };
    // The line break inside "a\r\nb" passes through unchanged. The break after each content
    // belongs to the layout, which is why the empty file shows a blank line followed directly by
    // one more break.
    EXPECT_EQ(platform::BuildMultipartBody(parts, "BND"),
              "--BND\r\nContent-Disposition: form-data; name=\"product\"\r\n\r\nPostrel\r\n"
              "--BND\r\nContent-Disposition: form-data; name=\"log\"; filename=\"corvalent.log\""
              "\r\nContent-Type: text/plain\r\n\r\na\r\nb\r\n"
              "--BND\r\nContent-Disposition: form-data; name=\"empty\"; filename=\"empty.bin\""
              "\r\nContent-Type: application/octet-stream\r\n\r\n\r\n"
              "--BND--\r\n");
    // With no parts only the closing delimiter remains.
    EXPECT_EQ(platform::BuildMultipartBody({}, "BND"), "--BND--\r\n");
}

TEST(MultipartBody, ABoundaryThatOccursInAPartIsNeverUsed) {
    // The fixed prefix has 24 characters and the drawn part 24 more, 48 in all.
    const std::string taken = "----CorvalentLogBoundary" + std::string(24, 'a');
    const std::string free = "----CorvalentLogBoundary" + std::string(24, 'b');
    // 0xaa fills give "aaaa...", 0xbb fills "bbbb...".
    for (FormPart carrier : {FormPart{"dump", "", "d.dmp", "", "x" + taken + "y"},
                             FormPart{"note", "--" + taken + "--", "", "", ""},
                             FormPart{"log", "", taken + ".log", "", "z"}}) {
        // The taken boundary sits in turn in the bytes, the value and the file name. The carrier
        // goes last, so a search that stops early or looks at contents alone would miss it.
        std::vector<FormPart> parts = SampleParts();
        parts.push_back(carrier);
        int calls = 0;
        EXPECT_EQ(platform::ChooseMultipartBoundary(parts, Scripted({0xaa, 0xbb}, &calls)), free);
        // The first draw was rejected and the second accepted, with no draw beyond that.
        EXPECT_EQ(calls, 2);
    }
    int calls = 0;
    EXPECT_EQ(platform::ChooseMultipartBoundary(SampleParts(), Scripted({0xaa}, &calls)), taken);
    // A source that keeps drawing a taken boundary, or fails, gives none.
    std::vector<FormPart> parts = {{"dump", "", "d.dmp", "", taken}};
    calls = 0;
    // This source repeats the same fill forever, so the call can only return if the number of
    // draws is limited.
    EXPECT_EQ(platform::ChooseMultipartBoundary(parts, Scripted({0xaa}, &calls)), "");
    EXPECT_EQ(platform::ChooseMultipartBoundary(parts, [](void*, size_t) { return false; }), "");
}

TEST(MultipartBody, HeaderFieldsWithQuotesOrLineBreaksAreRefused) {
    // Quotes and line breaks are allowed in value and bytes, because these follow the part's
    // headers. The name, file name and content type are written into header lines, where such
    // characters would change the structure.
    EXPECT_TRUE(platform::IsSafeFormPart({"note", "any \"text\"\r\n", "", "", ""}));
    EXPECT_TRUE(platform::IsSafeFormPart({"dump", "", "crash-1.dmp", "application/x", "\"\r\n"}));
    EXPECT_FALSE(platform::IsSafeFormPart({"no\"te", "", "", "", ""}));
    EXPECT_FALSE(platform::IsSafeFormPart({"dump", "", "a\r\nX-Injected: 1", "", "b"}));
    EXPECT_FALSE(platform::IsSafeFormPart({"dump", "", "a\".dmp", "", "b"}));
    // A lone line feed is enough for a refusal, not just the full CR LF pair.
    EXPECT_FALSE(platform::IsSafeFormPart({"dump", "", "a.dmp", "text/plain\n", "b"}));
}

class MultipartUpload : public test_support::TlsServerTest {
protected:
    platform::UploadOptions Trusting() const {
        platform::UploadOptions options;
        options.http = TrustingHttpOptions();
        options.http.userAgent = "Corvalent postrel/1.7";
        return options;
    }
};

TEST_F(MultipartUpload, TheServerReadsEveryFieldAndFileByteForByte) {
    server_->Answer("/upload", {{HttpAnswer(200, "OK")}});
    const std::vector<FormPart> parts = SampleParts();
    platform::HttpResponse response =
        platform::PostMultipart(server_->Url("/upload"), parts, Trusting());
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "OK");

    const std::string request = server_->LastRequest("/upload");
    // rfind with position 0 can only match at the very start, so it works as a "starts with" test.
    EXPECT_EQ(request.rfind("POST /upload HTTP/1.1\r\n", 0), 0u) << request.substr(0, 200);
    // The + 2 keeps the line break of the last header, so a search for "\r\nName: value\r\n" also
    // finds a header in last place.
    const std::string head = request.substr(0, request.find("\r\n\r\n") + 2);
    EXPECT_NE(head.find("\r\nUser-Agent: Corvalent postrel/1.7\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
    std::string boundary;
    const std::vector<test_support::ReceivedPart> received =
        test_support::ParseMultipartRequest(request, &boundary);
    EXPECT_EQ(boundary.rfind("----CorvalentLogBoundary", 0), 0u);
    EXPECT_EQ(boundary.size(), 24u + 24u);
    ASSERT_EQ(received.size(), parts.size()) << request;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string headers = "Content-Disposition: form-data; name=\"" + parts[i].name + "\"";
        if (!parts[i].fileName.empty()) headers += "; filename=\"" + parts[i].fileName + "\"";
        if (!parts[i].contentType.empty()) headers += "\r\nContent-Type: " + parts[i].contentType;
        EXPECT_EQ(received[i].headers, headers) << i;
        EXPECT_EQ(received[i].content, parts[i].fileName.empty() ? parts[i].value : parts[i].bytes)
            << i;
    }
}

TEST_F(MultipartUpload, OnlyA2xxAnswerIsSuccess) {
    // The answer is 200000 bytes long while the cap below is 1000. The row still expects success,
    // so a body over the cap is cut and does not fail the upload.
    server_->Answer("/ok", {{HttpAnswer(201, std::string(200000, 'k'))}});
    server_->Answer("/error", {{HttpAnswer(500, "broken")}});
    server_->Answer("/moved", {{HttpAnswer(302, "", "Location: " + server_->Url("/ok") + "\r\n")}});
    server_->Answer("/dropped", {{"", 0ms, true}});
    // The 5000 ms delay is well past the total limit of 700 ms set below, so no status arrives and
    // it stays 0.
    server_->Answer("/slow", {{HttpAnswer(200, "late"), 5000ms}});
    struct Case {
        std::string path;
        long status;
        std::string error;  // the start of the error text; empty for success
    };
    for (const Case& c : std::vector<Case>{
             {"/ok", 201, ""},
             {"/error", 500, "HTTP 500"},
             {"/moved", 302, "HTTP 302"},
             {"/dropped", 0, "Network error ("},
             {"/slow", 0, "Network error (28)"},
         }) {
        platform::UploadOptions options = Trusting();
        options.http.totalTimeout = 700ms;
        options.http.maxResponseBytes = 1000;
        platform::HttpResponse response =
            platform::PostMultipart(server_->Url(c.path), SampleParts(), options);
        EXPECT_EQ(response.ok, c.error.empty()) << c.path;
        EXPECT_EQ(response.status, c.status) << c.path;
        // Only the start of the error text is compared, as its remainder may vary. For the /ok row
        // that start is empty, so the check of ok above decides there.
        EXPECT_EQ(response.error.substr(0, c.error.size()), c.error)
            << c.path << ": " << response.error;
        EXPECT_LE(response.body.size(), 1000u) << c.path;
    }
    // The redirect was not followed.
    EXPECT_EQ(server_->Hits("/ok"), 1);
}

TEST_F(MultipartUpload, NothingGoesOutForABadAddressOrABadPart) {
    server_->Answer("/upload", {{HttpAnswer(200, "OK")}});
    // Host, port and path match the registered answer, so the scheme alone is what gets the
    // address refused.
    const std::string http = "http://127.0.0.1:" + std::to_string(server_->port()) + "/upload";
    EXPECT_EQ(platform::PostMultipart(http, SampleParts(), Trusting()).error, "Bad URL");
    EXPECT_EQ(platform::PostMultipart("/kelcrm/api/uploadlog.php", SampleParts(), Trusting()).error,
              "Bad URL");
    std::vector<FormPart> parts = SampleParts();
    // Written into a header as it stands, this name would close the quoted file name and add a
    // second name field.
    parts.push_back({"dump", "", "x\"; name=\"email", "", "b"});
    EXPECT_EQ(platform::PostMultipart(server_->Url("/upload"), parts, Trusting()).error,
              "Bad form part");
    EXPECT_EQ(platform::PostMultipart(server_->Url("/upload"), SampleParts(), Trusting(),
                                      [](void*, size_t) { return false; })
                  .error,
              "No random form boundary");
    // The count covers all four posts above, so each was refused before a request reached the
    // server.
    EXPECT_EQ(server_->Hits("/upload"), 0);
}

}  // namespace
