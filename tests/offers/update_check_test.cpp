/*
 * Runs the update check against canned answers and compares the outcome, the published version and
 * the number of requests made. Each check takes the installed version as 1.7. The last test needs
 * no server and looks at the built-in addresses alone.
 */
#include "offers/update_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "offers/promo_loader.h"
#include "offers/url_allowlist.h"
#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using test_support::HttpAnswer;
using Outcome = offers::UpdateCheckResult::Outcome;

// The version file served by a TLS server of the test's own on 127.0.0.1.
class UpdateCheck : public test_support::TlsServerTest {
protected:
    // The offers' own limits, trusting the test certificate and waiting less.
    platform::HttpOptions Options() const {
        // Starting from the offers' own options keeps their other settings in force during the
        // tests.
        platform::HttpOptions options = offers::VersionRequestOptions();
        options.extraCaFile = certificate_;
        options.connectTimeout = 2000ms;
        options.totalTimeout = 1500ms;
        return options;
    }
    offers::UpdateCheckResult Check(const std::string& path) {
        return offers::CheckForUpdate(server_->Url(path), "1.7", Options());
    }
};

TEST_F(UpdateCheck, ANewerVersionIsOfferedAndTheSameOneIsNot) {
    // Blank lines and spaces before the version are skipped, and the text after its line is
    // ignored. The parts compare as numbers: 10 is above 7, although "1.10" sorts before "1.7" as
    // text.
    server_->Answer("/new", {{HttpAnswer(200, "\n\n  1.10\r\nrelease notes\n")}});
    // A missing part counts as zero, so 1.7.0 equals 1.7.
    server_->Answer("/same", {{HttpAnswer(200, "1.7.0\n")}});
    server_->Answer("/major", {{HttpAnswer(200, "2.0")}});
    // Uncut, the last part would be 1 and the version newer than 1.7.
    server_->Answer("/long", {{HttpAnswer(200, "1.7.00000001")}});

    const offers::UpdateCheckResult fresh = Check("/new");
    EXPECT_EQ(fresh.outcome, Outcome::NewVersion) << fresh.error;
    EXPECT_EQ(fresh.published, "1.10");
    EXPECT_FALSE(fresh.major);
    EXPECT_EQ(Check("/same").outcome, Outcome::UpToDate);
    const offers::UpdateCheckResult major = Check("/major");
    EXPECT_EQ(major.outcome, Outcome::NewVersion);
    EXPECT_TRUE(major.major);
    // Only the first 9 characters count: "1.7.00000" is 1.7.0.
    const offers::UpdateCheckResult cut = Check("/long");
    EXPECT_EQ(cut.published, "1.7.00000");
    EXPECT_EQ(cut.outcome, Outcome::UpToDate);
}

TEST_F(UpdateCheck, ErrorPagesRedirectsToHttpSlowAndOverlongAnswersOfferNothing) {
    // The target has the server's own port but plain http.
    const std::string http = "http://127.0.0.1:" + std::to_string(server_->port()) + "/ver.html";
    server_->Answer("/missing", {{HttpAnswer(404, "1.9")}});
    server_->Answer("/moved", {{HttpAnswer(302, "", "Location: " + http + "\r\n")}});
    // The delay of 5000 ms is well past the total limit of 1500 ms set in Options.
    server_->Answer("/slow", {{HttpAnswer(200, "1.9"), 5000ms}});
    // The first line is a valid newer version, so NoAnswer here shows that an overlong body is
    // dropped whole and not read up to its limit.
    server_->Answer("/huge", {{HttpAnswer(200, "1.9\n" + std::string(8000, ' '))}});
    server_->Answer("/portal", {{HttpAnswer(200, "<!DOCTYPE html><html>Sign in</html>")}});
    server_->Answer("/empty", {{HttpAnswer(200, " \r\n\n")}});

    for (const char* path : {"/missing", "/moved", "/slow", "/huge", "/empty"}) {
        const offers::UpdateCheckResult result = Check(path);
        EXPECT_EQ(result.outcome, Outcome::NoAnswer) << path;
        EXPECT_FALSE(result.answered()) << path;
        EXPECT_FALSE(result.error.empty()) << path;
    }
    // Every failure is tried three times; an answer that came is not.
    EXPECT_EQ(server_->Hits("/missing"), 3);
    // This runs the check again and adds requests for the same path, so the hits have to be
    // counted before it.
    EXPECT_EQ(Check("/missing").error, "HTTP 404");
    EXPECT_EQ(server_->Hits("/moved"), 3);

    const offers::UpdateCheckResult portal = Check("/portal");
    // A page with text but no version counts as an answer, unlike the blank one above, so it is
    // not asked for again.
    EXPECT_EQ(portal.outcome, Outcome::NoVersion);
    EXPECT_TRUE(portal.answered());
    EXPECT_FALSE(portal.offersUpdate());
    EXPECT_EQ(server_->Hits("/portal"), 1);
}

TEST(UpdateCheckAddresses, BuiltInAddressesAreHttpsOnTheMakersSite) {
    for (const std::string& url :
         {offers::VersionFileUrl(), offers::DownloadPageUrl(), offers::PromoEndpointUrl()}) {
        EXPECT_TRUE(url.starts_with("https://")) << url;
        EXPECT_TRUE(offers::IsAllowedUrl(url)) << url;
    }
}

}  // namespace
