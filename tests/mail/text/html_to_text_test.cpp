/*
 * Checks the conversion from HTML to plain text by running a table of small documents through one
 * function and comparing whole strings. The table covers line breaks, white space, character
 * references, skipped elements and malformed tags. Because the comparison is exact, the newline
 * that closes each non-empty text is part of what is tested.
 */
#include "mail/text/html_to_text.h"

#include <gtest/gtest.h>

namespace {

// One conversion; name appears only in the failure message.
struct Case {
    const char* name;
    const char* html;
    const char* text;
};

TEST(HtmlToText, GivesTheTextAPersonReads) {
    // The string for the euro sign is split before the 5 because a hex escape takes in every hex
    // digit that follows it. The rows with stray quotes check that an apostrophe in an attribute
    // does not swallow the paragraphs up to the next one in the text.
    const Case cases[] = {
        {"paragraph and break", "<p>Hello &amp; bye<br>next</p>", "Hello & bye\nnext\n"},
        {"self-closing and spaced breaks", "a<br/>b<BR >c<br />d", "a\nb\nc\nd\n"},
        {"blocks end lines",
         "<div>one</div><div>two</div><h2>three</h2><ul><li>x</li><li>y</li></ul>",
         "one\ntwo\nthree\nx\ny\n"},
        {"head, style and script left out",
         "<html><head><title>Subject</title><style>p{color:red}</style></head>"
         "<body><script>if (a < b) alert(1)</script><p>Body</p></body></html>",
         "Body\n"},
        {"script end tag needs a boundary", "<script>x='</scripts>'</script >after", "after\n"},
        {"header table rows",
         "<table class=\"hdr\"><tr><td class=\"lbl\">From</td><td>Ann "
         "&lt;ann@example.com&gt;</td></tr><tr><td "
         "class=\"lbl\">Subject</td><td>Hi</td></tr></table>",
         "From Ann <ann@example.com>\nSubject Hi\n"},
        {"white space collapses", "  Dear\r\n   Bob,\t\tthanks  ", "Dear Bob, thanks\n"},
        {"pre keeps lines", "<pre style=\"white-space:pre-wrap\">line 1\r\n  line 2\n\nend</pre>",
         "line 1\n  line 2\n\nend\n"},
        {"references decoded", "caf&eacute; &#8364;5 &quot;q&quot; a&nbsp;b",
         "caf\xC3\xA9 \xE2\x82\xAC"
         "5 \"q\" a b\n"},
        {"lone brackets are text", "a > b and 1 < 2", "a > b and 1 < 2\n"},
        {"comments and doctype vanish", "<!DOCTYPE html><!-- note -->x<!-- a > b -->y", "xy\n"},
        {"attribute with a bracket", "<a title=\"x>y\" href=\"#\">link</a>", "link\n"},
        {"apostrophe in an unquoted value",
         "<p>Hi</p><img alt=Bob's src=x.png><p>Hello there</p><p>I don't know</p><p>End</p>",
         "Hi\nHello there\nI don't know\nEnd\n"},
        {"quote in an attribute name", "<p title\"x>one</p><p>two \" three</p>",
         "one\ntwo \" three\n"},
        {"quoted bracket in a raw-text end tag", "<style>p{}</style a=\">\">after", "after\n"},
        {"empty", "", ""},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rest.
    for (const auto& c : cases) EXPECT_EQ(mail::HtmlToText(c.html), c.text) << c.name;
}

}  // namespace
