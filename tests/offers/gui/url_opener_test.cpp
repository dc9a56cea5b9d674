/*
 * Puts a recording lambda in place of the real opener, so the test sees which addresses would be
 * opened, then reads the log file for those that were refused.
 */
#include "offers/gui/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/log/log_file.h"
#include "offers/url_allowlist.h"
#include "tests/test_support.h"

namespace {

TEST(UrlOpener, HandsOverAllowedAddressesAndRefusesTheRest) {
    std::vector<std::string> opened;
    offers::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(offers::OpenAllowedUrl(std::string_view("https://www.corvalent.com/postrel/")));
    EXPECT_TRUE(offers::OpenAllowedUrl(offers::FeedbackMailto()));
    EXPECT_FALSE(offers::OpenAllowedUrl(std::string_view("file:///etc/passwd")));
    EXPECT_FALSE(offers::OpenAllowedUrl(std::u16string_view(u"http://www.corvalent.com/")));
    // The lambda holds a reference to the local vector, so it has to be replaced before the vector
    // goes out of scope.
    offers::SetUrlOpener({});
    // The refusal is logged with the scheme and host only.
    const std::string log = test_support::ReadFile(app::GetLogFilePath());
    // A file address has no host, so the logged text ends right after "file:".
    EXPECT_NE(log.find("offers.url.refused | address not opened: file:"), std::string::npos) << log;
    EXPECT_NE(log.find("address not opened: http://www.corvalent.com"), std::string::npos);
    EXPECT_EQ(log.find("passwd"), std::string::npos);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.corvalent.com/postrel/",
                                                offers::FeedbackMailto()}));
}

}  // namespace
