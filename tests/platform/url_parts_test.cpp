/*
 * Checks which addresses the URL parser accepts, how it normalises their parts, and which ones it
 * refuses by returning no value.
 */
#include "platform/url_parts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(UrlParts, SplitsAnAddressIntoSchemeHostAndPath) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        const char* path;
    };
    // The scheme is lowered but the host keeps its case; user info, port, query and fragment are
    // dropped, and a missing path becomes "/". In /a/../../b/./c the second ".." stops at the
    // root, giving /b/c, while an encoded %2F is no separator and stays as written.
    const Case cases[] = {
        {"https://www.example.com/a/b.png?x=1#top", "https", "www.example.com", "/a/b.png"},
        {"HTTPS://Example.COM", "https", "Example.COM", "/"},
        {"https://user:pw@example.com:8443/x", "https", "example.com", "/x"},
        {"https://evil.example@example.com/", "https", "example.com", "/"},
        {"https://example.com/a/../../b/./c", "https", "example.com", "/b/c"},
        {"https://example.com/x%2F..%2Fp%20q", "https", "example.com", "/x%2F..%2Fp%20q"},
        {"https://example.com/\xc3\xa4", "https", "example.com", "/\xc3\xa4"},
        {"http://example.com/", "http", "example.com", "/"},
    };
    for (const Case& c : cases) {
        const std::optional<platform::UrlParts> parts = platform::ParseUrl(c.url);
        // ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(parts) << c.url;
        EXPECT_EQ(parts->scheme, c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
        EXPECT_EQ(parts->path, c.path) << c.url;
    }
}

TEST(UrlParts, RefusesWhatIsNoPlainAddress) {
    // Refusals include a missing scheme or host, blanks, backslashes, broken percent escapes,
    // encoded or non-ASCII hosts, a second @ and port 99999, which is above 65535.
    for (const char* url : {
             "",
             "example.com/x",
             "//example.com/x",
             "https:/example.com/",
             "https:///example.com/",
             "https:example.com",
             "mailto:someone@example.com",
             "javascript:alert(1)",
             "https://example.com/a b",
             "https://example.com\t/",
             "https://evil.example\\@example.com/",
             "https://example.com/%zz",
             "https://example.com/100%",
             "https://example%2Ecom/",
             "https://ex\xc3\xa4mple.com/",
             "https://example.com:99999/",
             "https://a@b@example.com/",
             "https://example.com/\"x\"",
             "https://example.com/<x>",
         }) {
        EXPECT_FALSE(platform::ParseUrl(url)) << url;
    }
}

}  // namespace
