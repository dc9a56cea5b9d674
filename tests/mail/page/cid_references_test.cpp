/*
 * Checks two text replacements on HTML: content id references turned into asset addresses, and
 * image tags cut out. Both are called directly with strings, without a message or any files. The
 * reference tests cover where an id ends, which id wins when several could match, and that the
 * cost does not grow with the number of ids at each reference.
 */
#include "mail/page/cid_references.h"

#include <gtest/gtest.h>

#include "mail/page/image_tags.h"

namespace {

TEST(CidReferences, ReplacesOnlyWholeContentIds) {
    // The ids are chosen to collide: "a" is the beginning of "ab" and of "a;b", "logo" and "LOGO"
    // differ only in case, and "a;b" contains a character that can also end a reference.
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
    // An exact match comes before one that ignores case: "cid:logo" and "cid:LOGO" each get their
    // own address, and "cid:Logo", which equals neither, gets the one of "LOGO". For "cid:a;c" the
    // longer id "a;c" is tried and not found, so "a" matches and ";c" stays. A dot does not end a
    // reference, so "cid:a.b" is left alone. In "cid:xcid:a" the token "xcid:a" is no id, and the
    // search must resume inside it to find "cid:a".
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
        {"and without regard to case", "CID:A;B", "assets/asset_6.png"},
        {"its head alone is another id", "cid:a;c", "assets/asset_1.png;c"},
        {"a reference inside a token that is none", "cid:xcid:a cid:cid:ab",
         "cid:xassets/asset_1.png cid:assets/asset_2.png"},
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

// The first reference becomes "cid:b", which is itself a mapped reference. Searching the output
// again would turn it into "never" too, and two ids that point at each other would never come to
// an end.
TEST(CidReferences, InsertedAddressesAreNotSearchedAgain) {
    const mail::ContentIdMap map = {{"a", "cid:b"}, {"b", "never"}};
    EXPECT_EQ(mail::ReplaceCidReferences("cid:a cid:b", map), "cid:b never");
}

// Each reference is one lookup: with many ids that share a long prefix, a walk over all of them
// at every "cid:" would take minutes here.
TEST(CidReferences, ManyIdsSharingALongPrefix) {
    const std::string prefix(200, 'p');
    mail::ContentIdMap map;
    std::string html, expected;
    for (int i = 0; i < 40000; ++i) {
        const std::string id = prefix + std::to_string(i) + "@x";
        const std::string address = "assets/asset_" + std::to_string(i + 1) + ".png";
        map[id] = address;
        html += "<img src=\"cid:" + id + "\">";
        expected += "<img src=\"" + address + "\">";
    }
    // The shared prefix alone is not an id, so this last reference, which runs to the end of the
    // text, must stay.
    html += "cid:" + prefix;
    expected += "cid:" + prefix;
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both strings,
    // which are megabytes long.
    EXPECT_TRUE(mail::ReplaceCidReferences(html, map) == expected);
}

// Only the four characters "<img" count, in either case, so "<imgx>" goes as well while "<image"
// stays. A tag that is never closed takes the rest of the text with it.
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
