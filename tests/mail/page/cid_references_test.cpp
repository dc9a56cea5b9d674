#include "mail/page/cid_references.h"

#include <gtest/gtest.h>

#include "mail/page/image_tags.h"

namespace {

TEST(CidReferences, ReplacesOnlyWholeContentIds) {
    const mail::ContentIdMap map = {
        {"a", "assets/asset_1.png"},
        {"ab", "assets/asset_2.png"},
        {"Part1.X@Example", "assets/asset_3.gif"},
        {"logo", "assets/asset_4.png"},
        {"LOGO", "assets/asset_5.png"},
        {"a;b", "assets/asset_6.png"},
    };
    struct Case {
        const char* name;
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        {"prefix-sharing ids", "<img src=\"cid:ab\"><img src=\"cid:a\">",
         "<img src=\"assets/asset_2.png\"><img src=\"assets/asset_1.png\">"},
        {"a longer id outside the map is no reference to its prefix",
         "<img src=\"cid:abc\"><img src=cid:a.b>", "<img src=\"cid:abc\"><img src=cid:a.b>"},
        {"case of scheme and id", "<img src=\"CID:part1.x@example\">",
         "<img src=\"assets/asset_3.gif\">"},
        {"ids equal but for case keep their own", "cid:logo cid:LOGO cid:Logo",
         "assets/asset_4.png assets/asset_5.png assets/asset_5.png"},
        {"referenced twice and at the end", "x cid:a y 'cid:a'cid:a",
         "x assets/asset_1.png y 'assets/asset_1.png'assets/asset_1.png"},
        {"every reference end", "(cid:a)&cid:a;cid:a\\cid:a<cid:a\tcid:a>",
         "(assets/asset_1.png)&assets/asset_1.png;assets/asset_1.png\\assets/asset_1.png<"
         "assets/asset_1.png\tassets/asset_1.png>"},
        {"an id holding a reference end is matched longest first", "cid:a;b", "assets/asset_6.png"},
        {"missing id stays", "<img src=\"cid:missing\">", "<img src=\"cid:missing\">"},
        {"id in angle brackets is not the id", "<img src=\"cid:<a>\">", "<img src=\"cid:<a>\">"},
        {"bare scheme", "cid: cid:", "cid: cid:"},
        {"no reference", "<p>plain</p>", "<p>plain</p>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::ReplaceCidReferences(c.html, map), c.expected) << c.name;
    }
    EXPECT_EQ(mail::ReplaceCidReferences("cid:a", {}), "cid:a");
    EXPECT_EQ(mail::ReplaceCidReferences("cid:x", {{"", "empty"}}), "cid:x");
}

TEST(CidReferences, InsertedAddressesAreNotSearchedAgain) {
    const mail::ContentIdMap map = {{"a", "cid:b"}, {"b", "never"}};
    EXPECT_EQ(mail::ReplaceCidReferences("cid:a cid:b", map), "cid:b never");
}

TEST(ImageTags, RemovesEveryTagBeginningWithImg) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>a<img src=x>b<IMG\nsrc=y>c</p>", "<p>abc</p>"},
        {"<imgx>kept?<iMg>", "kept?"},
        {"<image src=x>", "<image src=x>"},
        {"text<img src=\"never closed", "text"},
        {"text<img", "text"},
        {"<im>", "<im>"},
        {"no images", "no images"},
    };
    for (auto [html, expected] : cases) {
        EXPECT_EQ(mail::RemoveImageTags(html), expected) << html;
    }
}

}  // namespace
