/*
 * Pins down the two scans that decide where markup stops: the end of a tag and the end tag that
 * closes a raw-text element. Short literal strings go in and byte offsets come out, so a change in
 * quote handling shows up as a shifted number. The second scan is also checked with quotes inside
 * the end tag.
 */
#include "mail/text/html_tags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mail::FindClosingTag;
using mail::FindTagEnd;

TEST(FindTagEnd, OpensQuotesOnlyWhereAValueBegins) {
    constexpr size_t kNone = std::string::npos;
    struct Case {
        const char* tag;  // the text after the tag name
        // Index of the '>' that ends the tag, or npos when the text runs out first, even inside an
        // open quote.
        size_t end;
    };
    // A quote counts only right after '=' and optional white space. In a="1"'x>y' the apostrophe
    // follows a closed value, so it starts a new name and the '>' at index 8 ends the tag.
    const Case cases[] = {
        {">", 0},
        {" a=b>", 4},
        {" title=\"x>y\">", 12},
        {" title='x>y'>", 12},
        {" title = 'x>y'>", 14},
        {" title=\n\"x>y\">", 13},
        {" alt=Bob's src=x>", 16},
        {" alt=it\"s>", 9},
        {" 'x>", 3},
        {" a\"b>", 4},
        {" a=\"1\"'x>y'>", 8},
        {" a='1'b='>'>", 11},
        {" a / ='x>", 8},
        {" =\"x>", 4},
        {" a=>", 3},
        {"/>", 1},
        {" title=\"x>y", kNone},
        {" a=b", kNone},
        {"", kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(FindTagEnd(c.tag, 0), c.end) << c.tag;
}

TEST(FindClosingTag, FindsTheEndTagOfARawTextElement) {
    // The "scripts" end tag must be passed over because its name goes on after "script"; letter
    // case does not matter.
    const std::string text = "<x></scripts></SCRIPT >tail</script";
    auto found = FindClosingTag(text, "script", 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(text.substr(found->begin, found->end - found->begin), "</SCRIPT >");
    EXPECT_FALSE(FindClosingTag(text, "script", found->end));  // needle at the very end
    EXPECT_FALSE(FindClosingTag("</style no end", "style", 0));
    EXPECT_FALSE(FindClosingTag("nothing here", "style", 0));

    const std::string quoted = "a</style x=\">\" y>b";
    found = FindClosingTag(quoted, "style", 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(quoted.substr(found->end), "b");
    found = FindClosingTag("a</style it's>b", "style", 0);
    ASSERT_TRUE(found);
    // The '>' is at index 13 and end lies one past it; the apostrophe opens no quote.
    EXPECT_EQ(found->end, 14u);
}

}  // namespace
