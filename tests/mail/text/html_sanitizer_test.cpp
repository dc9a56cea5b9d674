/*
 * Checks that HTML mail is rewritten into markup without scripts, remote images or unwanted link
 * schemes while its layout and text survive. Most tests pass a table through ExpectSanitized,
 * which compares the exact output, sanitizes it a second time and scans it with a separate
 * checker. The content-id map given to SanitizeHtml decides which images may be shown, so the same
 * map has to be used for both passes and for the scan. Two longer messages, a reply and a
 * newsletter, show that ordinary mail stays intact.
 */
#include "mail/text/html_sanitizer.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/text/html_to_text.h"
#include "sanitizer_output_checker.h"

namespace {

using mail::ContentIdMap;
using mail::SanitizeHtml;

const std::string kBlank(mail::kBlankImage);

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

// Every case must also come out safe and unchanged by a second pass.
void ExpectSanitized(const Case& c, const ContentIdMap& contentIds = {}) {
    std::string out = SanitizeHtml(c.input, contentIds);
    EXPECT_EQ(out, c.expected) << c.name << "\ninput: " << c.input;
    // A second pass has to read the output just as the first pass meant it. Escaping &lt; again as
    // &amp;lt;, or refusing an image URL that the first pass put in from the map, would fail here.
    EXPECT_EQ(SanitizeHtml(out, contentIds), out) << c.name << ": not a fixed point";
    auto problems = sanitizer_checks::FindUnsafeMarkup(out, contentIds);
    // The message operands are evaluated only when the assertion fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
}

TEST(SanitizeHtml, WalksTextTagsCommentsAndRemovedElements) {
    // Removal of an element ends at the first matching closing tag: in the nested noscript case y
    // is kept and the second closing tag is dropped. An unclosed tag, comment or script takes the
    // rest of the input with it. Quotes open a value only directly after = and optional blanks. If
    // the apostrophe in alt=Bob's opened one, it would run on to the one in "don't" and swallow
    // the text between them. Tag names are lowered and values put in double quotes, but attribute
    // names keep their case.
    const Case cases[] = {
        {"stray <", "a < b", "a &lt; b"},
        {"name to the end", "a<b", "a"},
        {"< before a digit is text", "x<3 y>z", "x&lt;3 y>z"},
        {"</ before a space is text", "</ b>", "&lt;/ b>"},
        {"final <", "x<", "x&lt;"},
        {"script any case", "<SCRIPT>alert(1)</Script>ok", "ok"},
        {"self-closed script", "<script/>ok", "ok"},
        {"unclosed script", "<script>never closed", ""},
        {"nesting not counted", "<noscript><noscript>x</noscript>y</noscript>", "y"},
        {"longer name is no closing tag", "<script>a</scripts>b</script>c", "c"},
        {"frames and objects",
         "<iframe src=x></iframe><object data=x><param name=a></object><embed src=x>t", "t"},
        {"void elements end at their tag",
         "<frameset><frame src=a><frame src=b></frameset>"
         "x<embed src=y type=application/x-shockwave-flash>z",
         "xz"},
        {"document tags",
         "<!DOCTYPE html><html><head><title>T</title><meta charset=utf-8><base href=x>"
         "<link rel=stylesheet href=y></head><body onload=f()>x</body></html>",
         "x"},
        {"comment", "<!-- a --><b>x</b>", "<b>x</b>"},
        {"unclosed comment", "x<!-- never closed <b>y</b>", "x"},
        {"short comment", "<!-->x", ""},
        {"conditional markers", "<![if !mso]>x<![endif]>", "x"},
        {"processing instruction", "<?xml version=\"1.0\"?>x", "x"},
        {"unterminated tag", "a<b title=\"x>y", "a"},
        {"normalised tag", "<P CLASS=big>t</P>", "<p CLASS=\"big\">t</p>"},
        {"self-closed tag", "<br/>", "<br />"},
        {"closing tag loses attributes", "</br foo>", "</br>"},
        {"quoted >", "<a title='x>y'>k</a>", "<a title=\"x&gt;y\">k</a>"},
        {"apostrophe in an unquoted value",
         "<p>Hi</p><img alt=Bob's src=x.png><p>Hello there</p><p>I don't know</p><p>End</p>",
         "<p>Hi</p><img alt=\"Bob's\" src=\"" + kBlank +
             "\"><p>Hello there</p><p>I don't know</p><p>End</p>"},
        {"quote after a quoted value", "<b title=\"a\"'x>y'>z</b>", "<b title=\"a\">y'>z</b>"},
        {"quote after blanks and =", "<b title = 'x>y'>z</b>", "<b title=\"x&gt;y\">z</b>"},
        {"text untouched", "caf\xC3\xA9 &amp; &lt;b&gt; \x80 >",
         "caf\xC3\xA9 &amp; &lt;b&gt; \x80 >"},
        {"style sheet", "<style media=print>p{background:url(a.png)}</style>",
         "<style>p{background:none}</style>"},
        {"style sheet hiding a word", "<style>p{color:e\\78pression(1)}</style>ok", "ok"},
        {"unclosed style sheet", "<style>p{color:red}", "<style>p{color:red}</style>"},
    };
    for (const auto& c : cases) ExpectSanitized(c);
}

// Markup that a browser reads differently from a naive walk: raw text, foreign content, quotes.
TEST(SanitizeHtml, RawTextAndForeignContentCannotSmuggleMarkup) {
    // xmp and plaintext become pre with their content escaped, so the result no longer depends on
    // raw-text parsing. In a style sheet < turns into the CSS escape \3c and a blank, which means
    // the same to CSS but cannot open a tag if the sheet is parsed as markup, as happens inside
    // svg. The noscript element ends at the closing tag inside the title value, so the img after
    // it is treated as live markup and loses its handler. animate and set are dropped because they
    // could write a script URL into an attribute later.
    const Case cases[] = {
        {"xmp is raw text", "<xmp><b>x</b> & y</xmp>after",
         "<pre>&lt;b&gt;x&lt;/b&gt; &amp; y</pre>after"},
        {"textarea holds text", "<textarea name=t><img src=x onerror=alert(1)></textarea>",
         "<textarea name=\"t\">&lt;img src=x onerror=alert(1)&gt;</textarea>"},
        {"plaintext runs to the end", "<plaintext><b>x</plaintext><i>",
         "<pre>&lt;b&gt;x&lt;/plaintext&gt;&lt;i&gt;</pre>"},
        {"listing becomes pre", "<listing><b>x</b></listing>", "<pre><b>x</b></pre>"},
        {"style in svg is markup", "<svg><style><img src=x onerror=alert(1)></style></svg>",
         "<svg><style>\\3c img src=x onerror=alert(1)></style></svg>"},
        {"mathml breakout", "<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>",
         "<math><mtext><table><mglyph><style>\\3c img src=x onerror=alert(1)></style>"},
        {"mail program style sheet", "<style><!--\np.MsoNormal{margin:0}\n--></style>",
         "<style>\np.MsoNormal{margin:0}\n--></style>"},
        {"cdata in svg", "<svg><![CDATA[><img src=x onerror=alert(1)>]]></svg>",
         "<svg><img src=\"" + kBlank + "\">]]></svg>"},
        {"attribute closing a raw-text element",
         "<a title=\"</textarea><img src=x onerror=alert(1)>\">k</a>",
         "<a title=\"&lt;/textarea&gt;&lt;img src=x onerror=alert(1)&gt;\">k</a>"},
        {"noscript title", "<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\">",
         "<img src=\"" + kBlank + "\">\">"},
        {"svg animation",
         "<svg><a href=\"#\"><animate attributeName=href "
         "values=\"javascript:alert(1)\"/><text>x</text></a></svg>",
         "<svg><a href=\"#\"><text>x</text></a></svg>"},
        {"svg set", "<svg><set attributeName=\"onmouseover\" to=\"alert(1)\"/></svg>",
         "<svg></svg>"},
        {"url() in an svg attribute",
         "<svg><rect fill=\"url(http://x.example/#a)\" width=\"5\"/></svg>",
         "<svg><rect width=\"5\" /></svg>"},
        {"escaped url() in an svg attribute",
         "<svg><rect filter=\"\\75rl(http://x.example/f.svg#a)\"/></svg>", "<svg><rect /></svg>"},
    };
    for (const auto& c : cases) ExpectSanitized(c);
}

TEST(SanitizeHtml, LinksKeepOnlyWebMailAndContentIdSchemes) {
    // A refused link loses only its href; the element and its text stay.
    const std::string dropped = "<a>x</a>";
    // The scheme has to be judged on the value a browser would end up with: references decoded,
    // with or without their semicolon, then tabs, line breaks and leading blanks ignored, and
    // letter case too. &#0000106 is j, and java&Tab;script&colon; reads as javascript:. What
    // passes is a short list of schemes plus fragments and relative paths, so ftp and file go as
    // well. An accepted value keeps its spelling, and &amp; in a query must not be escaped twice.
    const Case cases[] = {
        {"zero-padded without ;",
         "<a href=\"&#0000106&#0000097&#0000118&#0000097&#0000115&#0000099&#0000114&#0000105"
         "&#0000112&#0000116&#0000058alert(1)\">x</a>",
         dropped},
        {"named tab and colon", "<a href=\"java&Tab;script&colon;alert(1)\">x</a>", dropped},
        {"named new line", "<a href=\"java&NewLine;script:alert(1)\">x</a>", dropped},
        {"decimal without ;", "<a href=\"&#106avascript:alert(1)\">x</a>", dropped},
        {"vbscript", "<a href=\" VBScript:msgbox(1)\">x</a>", dropped},
        {"data", "<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", dropped},
        {"file", "<a href=\"file:///etc/passwd\">x</a>", dropped},
        {"ftp", "<a href=\"ftp://example.com/\">x</a>", dropped},
        {"area", "<area href=\"javascript:alert(1)\" alt=\"a\">", "<area alt=\"a\">"},
        {"http", "<a href=\"http://example.com/a?b=1&amp;c=2\">x</a>",
         "<a href=\"http://example.com/a?b=1&amp;c=2\">x</a>"},
        {"https", "<a href='HTTPS://example.com/' target=_blank>x</a>",
         "<a href=\"HTTPS://example.com/\" target=\"_blank\">x</a>"},
        {"mailto", "<a href=\"mailto:ann@example.com?subject=Hi\">x</a>",
         "<a href=\"mailto:ann@example.com?subject=Hi\">x</a>"},
        {"cid", "<a href=\"cid:part1@example\">x</a>", "<a href=\"cid:part1@example\">x</a>"},
        {"fragment", "<a href=\"#top\">x</a>", "<a href=\"#top\">x</a>"},
        {"relative", "<a href=\"page.html\">x</a>", "<a href=\"page.html\">x</a>"},
        {"svg link", "<svg><a xlink:href=\"javascript:alert(1)\"><text>x</text></a></svg>",
         "<svg><a><text>x</text></a></svg>"},
    };
    for (const auto& c : cases) ExpectSanitized(c);
}

TEST(SanitizeHtml, ImagesPointToInlineImagesOrTheBlankImage) {
    // The mixed-case key shows that ids are matched without case on both sides; angle brackets
    // around an id in the URL are ignored too.
    const ContentIdMap contentIds = {{"logo@example", "assets/logo.png"},
                                     {"Banner.123@x", "assets/banner.jpg"}};
    const std::string logo = "<img src=\"assets/logo.png\">";
    const std::string blank = "<img src=\"" + kBlank + "\">";
    const Case cases[] = {
        {"cid", "<img src=\"cid:logo@example\">", logo},
        {"cid in another case with brackets", "<IMG SRC=\"CID:<LOGO@EXAMPLE>\">",
         "<img SRC=\"assets/logo.png\">"},
        {"cid with a reference in it", "<img src=\"cid:logo&#64;example\">", logo},
        {"unknown cid", "<img src=\"cid:unknown\">", blank},
        {"remote", "<img src=\"https://tracker.example/p.gif?u=1\">", blank},
        {"relative", "<img src=\"images/x.png\">", blank},
        {"scheme-relative", "<img src=\"//tracker.example/p.gif\">", blank},
        {"svg data", "<img src=\"data:image/svg+xml;base64,PHN2Zz48L3N2Zz4=\">", blank},
        {"png data", "<img src=\"data:image/png;base64,iVBORw0KGgo=\">",
         "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"},
        {"data with a reference", "<img src=\"data:image/png;base64,AA&amp;\">", blank},
        {"bare src", "<img src alt=\"\">", "<img src=\"" + kBlank + "\" alt=\"\">"},
        {"table background", "<td background=\"cid:Banner.123@x\">",
         "<td background=\"assets/banner.jpg\">"},
        {"svg image", "<svg><image href=\"http://x.example/a.png\"/></svg>",
         "<svg><image href=\"" + kBlank + "\" /></svg>"},
        {"srcset", "<img src=\"cid:logo@example\" srcset=\"http://x.example/a.png 2x\">", logo},
        {"video poster", "<video poster=\"http://x.example/p.jpg\"></video>",
         "<video poster=\"" + kBlank + "\"></video>"},
        {"style url", "<div style=\"background:url(http://x.example/bg.png) #fff\">x</div>",
         "<div style=\"background:none #fff\">x</div>"},
        {"image-set",
         "<div style=\"background-image:image-set(&quot;http://x.example/a.png&quot; 1x)\">x</div>",
         "<div style=\"background-image:none\">x</div>"},
        {"prefixed image-set", "<div style=\"background:-webkit-image-set('a.png' 1x)\">x</div>",
         "<div style=\"background:-webkit-none\">x</div>"},
        {"url escaped by a reference",
         "<p style=\"background:&bsol;75rl(http://x.example/a.png)\">t</p>", "<p>t</p>"},
        {"url behind a comment opener in a string",
         "<p style='font-family:\"/*\";background:\\75rl(http://x.example/a.png);a:\"*/\"'>t</p>",
         "<p>t</p>"},
        {"import in a style sheet", "<style>@import 'http://x.example/a.css';p{}</style>",
         "<style>@blocked 'http://x.example/a.css';p{}</style>"},
    };
    for (const auto& c : cases) ExpectSanitized(c, contentIds);
    // With the default empty map the same cid is unknown.
    EXPECT_EQ(SanitizeHtml("<img src=\"cid:logo@example\">"), blank);
}

TEST(SanitizeHtml, ManyInlineImagesAreLookedUpInLinearTime) {
    // Every image once walked the whole map, for ids in another letter case and for URLs.
    constexpr int kImages = 20000;
    ContentIdMap contentIds;
    std::string html;
    std::string expected;
    for (int i = 0; i < kImages; ++i) {
        const std::string n = std::to_string(i);
        const std::string url = "assets/asset_" + n + ".png";
        // The key is in lower case while the cid below is in capitals, so a direct lookup of the
        // id as written would miss. The second image names the URL itself, which calls for a
        // lookup by value. Scanning 20000 entries for each of the 40000 images would take up to
        // 800 million comparisons. No time limit is asserted, so a return to scanning shows only
        // as a slow test.
        contentIds["part" + n + "@example"] = url;
        html += "<img src=\"cid:PART" + n + "@EXAMPLE\"><img src=\"" + url + "\">";
        expected += "<img src=\"" + url + "\"><img src=\"" + url + "\">";
    }
    // Sharing the assets/ folder is not enough: a URL that is not a value in the map still gets
    // the blank image.
    html += "<img src=\"assets/other.png\">";
    expected += "<img src=\"" + kBlank + "\">";
    EXPECT_EQ(SanitizeHtml(html, contentIds), expected);
}

TEST(SanitizeHtml, KeepsAReplyWithItsQuote) {
    // The body is already in the form the sanitizer writes, with lower-case tags, double quotes
    // and escaped ampersands, so it must come back byte for byte. It includes nested quotes and
    // the o:p element that some mail programs add; only the page around it is removed.
    const std::string body =
        "<div dir=\"ltr\">Sounds good, see you then.<br></div><br>"
        "<div class=\"gmail_quote\"><div dir=\"ltr\" class=\"gmail_attr\">On Mon, 3 Jun 2024 at "
        "09:12, Ann &lt;<a href=\"mailto:ann@example.com\">ann@example.com</a>&gt; wrote:<br>"
        "</div><blockquote class=\"gmail_quote\" style=\"margin:0px 0px 0px 0.8ex;border-left:1px "
        "solid rgb(204,204,204);padding-left:1ex\">Shall we meet at <b>10:00</b>?<br>Agenda: "
        "<a href=\"https://example.com/agenda?id=7&amp;v=2\" target=\"_blank\">here</a>"
        "<blockquote type=\"cite\"><p class=\"MsoNormal\"><span lang=\"EN-GB\">Older "
        "text</span><o:p></o:p></p></blockquote></blockquote></div>";
    const std::string page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=utf-8\"></head><body>" +
        body + "</body></html>";
    ExpectSanitized({"reply", page, body});
}

// A newsletter as mail programs send them: nested layout tables, inline styles, a head style
// sheet with media queries, conditional comments, remote and inline images, tracked links.
std::string Newsletter() {
    std::string html =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\" />\n"
        "<title>Weekly digest</title>\n"
        "<style type=\"text/css\">\n"
        "body{margin:0;padding:0;background-color:#f4f4f4}\n"
        "table td{border-collapse:collapse}\n"
        "@media only screen and (max-width:600px){.container{width:100% !important}"
        ".stack > td{display:block !important}}\n"
        "</style>\n"
        "<!--[if mso]><style>table{border-collapse:collapse}</style><![endif]-->\n"
        "</head>\n"
        "<body style=\"margin:0;padding:0\" bgcolor=\"#f4f4f4\">\n"
        "<span style=\"display:none;font-size:1px;color:#f4f4f4\">This week: three stories"
        "&nbsp;&zwnj;&nbsp;</span>\n"
        "<table role=\"presentation\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" "
        "border=\"0\" bgcolor=\"#f4f4f4\">\n<tr><td align=\"center\">\n"
        "<table class=\"container\" width=\"600\" cellpadding=\"0\" cellspacing=\"0\" "
        "style=\"width:600px;background:#ffffff;border:1px solid #e0e0e0\">\n"
        "<tr><td align=\"center\" style=\"padding:24px 32px\"><a href=\"https://news.example.com/"
        "?utm_source=mail&amp;utm_medium=digest\"><img src=\"cid:logo@news.example\" width=\"160\" "
        "height=\"40\" alt=\"Example News\" style=\"display:block;border:0\" /></a></td></tr>\n";
    // Each story brings one remote picture and one tracked link; the blank-image count in the
    // newsletter test depends on there being three rounds.
    for (int story = 1; story <= 3; ++story) {
        std::string n = std::to_string(story);
        html +=
            "<tr class=\"stack\"><td style=\"padding:0 32px 24px 32px\">"
            "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
            "<td width=\"180\" valign=\"top\"><img src=\"https://cdn.example.com/story" +
            n + ".jpg\" width=\"180\" height=\"120\" alt=\"Story " + n +
            "\" style=\"display:block\" /></td><td valign=\"top\" style=\"padding-left:16px;"
            "font-family:Arial,Helvetica,sans-serif;font-size:15px;line-height:22px;"
            "color:#333333\"><h2 style=\"margin:0 0 8px 0;font-size:18px;color:#111111\">"
            "Story number " +
            n +
            " &amp; more</h2><p style=\"margin:0\">Lorem ipsum dolor sit amet, "
            "<b>consectetur</b> adipiscing elit &ndash; <i>sed do</i> eiusmod.</p>"
            "<p style=\"margin:12px 0 0 0\"><a href=\"https://news.example.com/story/" +
            n +
            "?ref=mail\" style=\"color:#1a73e8;text-decoration:none\">Read more "
            "&rarr;</a></p></td></tr></table></td></tr>\n";
    }
    // The footer adds two more remote images, one as a table background and one as a 1 by 1 pixel,
    // beside links that must survive.
    html +=
        "<tr><td style=\"padding:16px 32px;background-color:#fafafa;font-size:12px;color:#888888\" "
        "background=\"https://cdn.example.com/footer.png\">You receive this because you subscribed."
        "<br /><a href=\"https://news.example.com/unsubscribe?u=42\" style=\"color:#888888\">"
        "Unsubscribe</a> | <a href=\"mailto:help@news.example.com\">Contact us</a>"
        "<img src=\"https://track.example.com/open.gif?u=42\" width=\"1\" height=\"1\" alt=\"\" />"
        "</td></tr>\n</table>\n</td></tr></table>\n</body></html>\n";
    return html;
}

// The search moves on by one character after each match, so overlapping matches count as well.
size_t Count(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

TEST(SanitizeHtml, KeepsANewsletterLayout) {
    const ContentIdMap contentIds = {{"logo@news.example", "assets/logo.png"}};
    const std::string input = Newsletter();
    const std::string out = SanitizeHtml(input, contentIds);

    // Both sides go through the same text conversion, so this compares what a reader sees, apart
    // from any change in markup.
    EXPECT_EQ(mail::HtmlToText(out), mail::HtmlToText(input));
    // The endings narrow the match: "<b>" leaves out <br and <body, which the sanitizer treats
    // differently. Comparing counts rather than positions allows the removed head and body tags.
    for (const char* tag : {"<table", "<tr", "<td", "<a ", "<img ", "<h2 ", "<p ", "<b>", "<br"}) {
        EXPECT_EQ(Count(out, tag), Count(input, tag)) << tag;
    }
    // These pieces are matched with their attributes in the original order. The logo's cid is
    // already replaced by its mapped URL, the style tag has lost its type, and references such as
    // &amp; and &rarr; keep their spelling.
    for (const char* kept : {
             "<style>\nbody{margin:0;padding:0;background-color:#f4f4f4}\n",
             "@media only screen and (max-width:600px){.container{width:100% !important}"
             ".stack > td{display:block !important}}",
             "<table class=\"container\" width=\"600\" cellpadding=\"0\" cellspacing=\"0\" "
             "style=\"width:600px;background:#ffffff;border:1px solid #e0e0e0\">",
             "<a href=\"https://news.example.com/?utm_source=mail&amp;utm_medium=digest\">"
             "<img src=\"assets/logo.png\" width=\"160\" height=\"40\" alt=\"Example News\" "
             "style=\"display:block;border:0\" /></a>",
             "<a href=\"https://news.example.com/story/2?ref=mail\" "
             "style=\"color:#1a73e8;text-decoration:none\">Read more &rarr;</a>",
             "<a href=\"mailto:help@news.example.com\">Contact us</a>",
             "<span style=\"display:none;font-size:1px;color:#f4f4f4\">",
         }) {
        EXPECT_NE(out.find(kept), std::string::npos) << kept;
    }
    // Both hosts appear in the input solely as image sources, so no trace of them may remain,
    // while the links to news.example.com stay.
    EXPECT_EQ(out.find("cdn.example.com"), std::string::npos);
    EXPECT_EQ(out.find("track.example.com"), std::string::npos);
    EXPECT_EQ(Count(out, kBlank), 5u);  // three story pictures, the footer background, the pixel
    EXPECT_EQ(out.find("<title"), std::string::npos);
    // The word occurs in the input only in the conditional comment, so finding it would mean that
    // a comment or the style sheet inside it got through.
    EXPECT_EQ(out.find("mso"), std::string::npos);
    // No full expected string is written out for this page, so the checker and the second pass are
    // called here directly instead of through ExpectSanitized.
    EXPECT_TRUE(sanitizer_checks::FindUnsafeMarkup(out, contentIds).empty());
    EXPECT_EQ(SanitizeHtml(out, contentIds), out);
}

}  // namespace
