/*
 * Runs a table of addresses through the allowlist, which passes https on the maker's hosts and one
 * exact feedback mail address.
 */
#include "offers/url_allowlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/maker_addresses.h"
#include "platform/settings_store_utf16.h"

namespace {

TEST(UrlAllowlist, OpensHttpsOnTheMakersHostsAndTheFeedbackMailOnly) {
    const std::string mailto = offers::BuildFeedbackMailto(u"support@corvalent.com", u"Postrel");
    EXPECT_EQ(mailto, "mailto:support@corvalent.com?Subject=%22Postrel%20-%20support%20request%22");
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {platform::settings_text::Utf16ToUtf8Lenient(app::texts::kDownloadPageAddress), true},
        {"https://www.corvalent.com/postrel/", true},
        {"https://corvalent.com/buy.html?x=1&y=2", true},
        {"https://WWW.CORVALENT.COM/", true},
        {"https://support.corvalent.com/ticket", true},
        {"https://www.corvalent.de/buy.html", true},
        {"https://corvalent.com/es/", true},
        {"http://www.corvalent.com/postrel/", false},
        {"file:///usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://example.com/", false},
        {"https://mycorvalent.com/", false},
        {"https://corvalent.com.example.com/", false},
        {"https://corvalent.com@evil.example/x", false},
        {"https://corvalent.evil/", false},
        {"ftp://www.corvalent.com/", false},
        {"//www.corvalent.com/", false},
        {"www.corvalent.com", false},
        {"https:///corvalent.com", false},
        {"https:/corvalent.com/", false},
        {"https://evil.example\\@corvalent.com/", false},
        {"https://corvalent%2Ecom/", false},
        {"https://corvalent.com/a b", false},
        {"https://corvalent.com/%zz", false},
        {"https://corvalent.com\t/", false},
        {"", false},
        {mailto, true},
        {"mailto:support@corvalent.com", false},
        {"mailto:someone@example.com?Subject=%22Postrel%20-%20support%20request%22", false},
        {mailto + "&body=x", false},
    };
    for (const Case& c : cases) {
        // The mail address has to match the second argument in full: leaving out the subject,
        // changing the recipient or adding "&body=x" is enough for a refusal.
        EXPECT_EQ(offers::IsAllowedUrl(c.url, mailto), c.allowed) << c.url;
    }
}

}  // namespace
