/*
 * Checks how a promo line is cut into fields, which picture addresses yield a file extension, and
 * what a request built from the settings carries. The last test writes to the settings record that
 * the request is built from and clears the list again.
 */
#include "offers/promo_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/settings/settings_record.h"
#include "offers/blocked_promos.h"
#include "offers/promo_loader.h"

namespace {

TEST(PromoLine, FieldsAreSplitOnRunsOfBars) {
    const auto full = offers::ParsePromoLine(
        "7|<b>New</b> tool|Get it|https://cdn.corvalent.com/p.png|https://www.corvalent.com/x");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, 7);
    EXPECT_EQ(full->text, "<b>New</b> tool");
    EXPECT_EQ(full->buttonText, "Get it");
    EXPECT_EQ(full->imageUrl, "https://cdn.corvalent.com/p.png");
    EXPECT_EQ(full->link, "https://www.corvalent.com/x");

    // An empty field moves the ones after it up; the link may be missing.
    const auto shifted = offers::ParsePromoLine("7||caption|pic|page");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->text, "caption");
    EXPECT_EQ(shifted->buttonText, "pic");
    EXPECT_EQ(shifted->imageUrl, "page");
    EXPECT_EQ(shifted->link, "");
    // An id that does not start with a digit reads as 0, and the line is still accepted.
    EXPECT_EQ(offers::ParsePromoLine("x9|a|b|c")->id, 0);

    // A line needs at least four fields and fewer than 10000 bytes: "1|a|b|" is 6 bytes, so 9994
    // more make 10000 and are refused, while 9993 make 9999 and pass.
    for (const std::string& refused :
         {std::string(), std::string("7|text|caption"), std::string("no bars at all"),
          std::string("|||||"), "1|a|b|" + std::string(9994, 'c')}) {
        EXPECT_FALSE(offers::ParsePromoLine(refused)) << refused.substr(0, 40);
    }
    EXPECT_TRUE(offers::ParsePromoLine("1|a|b|" + std::string(9993, 'c')));
}

TEST(PromoLine, PictureExtensionComesFromTheAllowlist) {
    // The extension is read from the last path segment after percent-decoding, without query or
    // fragment, and in lower case. A ".png" that belongs to the host, has no name before it or
    // sits in an earlier segment gives none.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h.example/p.png", ".png"},
        {"https://h.example/p%2Epng", ".png"},
        {"https://h.example/a/b/P.JPG?size=2#x", ".jpg"},
        {"https://h.example/p.jpeg", ".jpeg"},
        {"https://h.example/p.gif", ".gif"},
        {"https://h.example/p.bmp", ".bmp"},
        {"https://h.example/p.svg", ""},
        {"https://h.example/p.png.exe", ""},
        {"https://h.example/p.png/../../x", ""},
        {"https://h.example/x%2F..%2Fp.sh", ""},
        {"https://h.example.png", ""},
        {"https://h.example/.png", ""},
        {"http://h.example/p.png", ""},
        {"file:///tmp/p.png", ""},
        {"p.png", ""},
        {"https:/h.example/p.png", ""},
        {"https:///p.png", ""},
        {"https://h.example\\@cdn.example/p.png", ""},
        {"https://h.example/a b.png", ""},
    };
    for (const auto& [url, extension] : cases) {
        EXPECT_EQ(offers::PromoPictureExtension(url), extension) << url;
    }
}

TEST(PromoRequestFromSettings, CarriesTheTrackingQueryAndTheBlockedList) {
    offers::BlockPromo(app::GetSettings().blockedPromos, 42);
    const offers::PromoRequest request = offers::MakePromoRequest();
    EXPECT_TRUE(request.address.starts_with(offers::PromoEndpointUrl() + "?lang="))
        << request.address;
    // "%2C" is an encoded comma, which keeps the whole list inside one parameter.
    EXPECT_NE(request.address.find("&utm_content=action-load_promo%2Cv-1.7%2C"), std::string::npos)
        << request.address;
    EXPECT_TRUE(offers::IsPromoBlocked(request.blocked, 42));
    EXPECT_FALSE(request.cacheFolder.empty());
    // A failed EXPECT does not leave the test, so this reset is reached even then.
    app::GetSettings().blockedPromos = {};
}

}  // namespace
