/*
 * Exercises the attribute stage of the sanitiser: filtering a tag's attributes, rewriting image
 * sources, rewriting and judging CSS, and the normalised text used to look for forbidden words.
 * Each test walks a table of inputs and exact outputs. Image lookups go through a map from content
 * id to asset path. The CSS test chains its two functions, because the judgement is made on text
 * that has already been rewritten.
 */
#include "mail/text/sanitizer_attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/text/sanitizer_css.h"
#include "mail/text/sanitizer_screening.h"

namespace {

using mail::ContentIdMap;
using mail::FilterAttributes;
using mail::IsUnsafeCss;
using mail::NeutralizeCss;
using mail::NormalizeForScreening;
using mail::RewriteImageSource;

// A std::string, so that the tables can join it to literals with + and take its c_str().
const std::string kBlank(mail::kBlankImage);

// The strings are owned rather than pointers because some expected values are built from kBlank at
// run time.
struct AttributeCase {
    const char* tag;
    std::string attributes;
    std::string expected;
};

TEST(FilterAttributes, KeepsDropsAndRewrites) {
    const ContentIdMap contentIds = {{"img1", "assets/a.png"}};
    // Kept attributes come back with one leading space and double quotes, and names keep their
    // case. A bare href stays bare, but a bare src on an image becomes the blank image. A slash
    // ends nothing inside an unquoted value, so class=b/ gives "b/". In ="v"w=1 the leading '='
    // belongs to the name, which makes one attribute with an unusable name and not two.
    const AttributeCase cases[] = {
        {"div", " onclick=\"x()\" ONLOAD=y onmouseover='z' onfoo id=a", " id=\"a\""},
        {"a", " srcset=x ping=y formaction=z action=w href=#k", " href=\"#k\""},
        {"a", " href=\"java&#x09;script:x()\"", ""},
        {"a", " href=JaVaScRiPt:x()", ""},
        {"a", " href=\"data:text/html,x\"", ""},
        {"a", " href=\"https://example.com/a?b=1&c=2\"", " href=\"https://example.com/a?b=1&c=2\""},
        {"a", " href", " href"},
        {"image", " href=\"https://example.com/a.png\"", " href=\"" + kBlank + "\""},
        {"use", " xlink:href=\"cid:img1\"", " xlink:href=\"assets/a.png\""},
        {"img", " src", " src=\"" + kBlank + "\""},
        {"img", " src=cid:img1 alt=logo", " src=\"assets/a.png\" alt=\"logo\""},
        {"p", " style", " style"},
        {"p", " style=\"color:red;background:URL (x.png)\"",
         " style=\"color:red;background:none\""},
        {"p", " style=\"width:expression(alert(1))\"", " style=\"width:blocked(alert(1))\""},
        {"p", " style=\"x:\\65xpression(1)\"", ""},
        {"p", " style=\"a:b/*\"", " style=\"a:b/*\""},
        {"p", " title='say \"hi\"'", " title=\"say &quot;hi&quot;\""},
        {"p", " title=\"a<b>c\"", " title=\"a&lt;b&gt;c\""},
        {"p", " ti\"tle=x id=y", " id=\"y\""},
        {"p", " =\"v\"w=1", ""},
        {"p", " title=\"run javascript: now\"", ""},
        {"p", " title=\"vb&#115;cript:x\"", ""},
        {"p", "/id=\"a\"/class=b/", " id=\"a\" class=\"b/\""},
        {"p", " data-x=\"1\" CLASS=big hidden", " data-x=\"1\" CLASS=\"big\" hidden"},
        {"p", " title=\"it's url(x)\"", ""},
        {"p", " title=\"\"", " title=\"\""},
    };
    for (const auto& c : cases) {
        // The temporary InlineImages lives until the end of this full expression, which covers the
        // whole call.
        EXPECT_EQ(FilterAttributes(c.tag, c.attributes, mail::InlineImages(contentIds)), c.expected)
            << "<" << c.tag << c.attributes << ">";
    }
}

TEST(RewriteImageSource, ResolvesInlineImagesAndBlanksTheRest) {
    // IMG2 and Img2 differ only in case on purpose: an exact match wins, so cid:Img2 gives
    // mixed.png, while cid:img2 matches neither exactly and gives the IMG2 entry. The id with an
    // empty path tells a known id from an unknown one, which gives the blank image.
    const ContentIdMap contentIds = {{"a@b", "assets/one.png"},
                                     {"img1", "assets/a.png"},
                                     {"IMG2", "assets/upper.png"},
                                     {"Img2", "assets/mixed.png"},
                                     {"empty", ""}};
    const mail::InlineImages images(contentIds);
    // Asset paths already in the map, and the blank image itself, must come back unchanged, or a
    // second pass over sanitised HTML would alter it.
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {
        {"cid:img1", "assets/a.png"},
        {"  CID:<IMG1>", "assets/a.png"},
        {"cid:A@B", "assets/one.png"},
        {"cid:unknown", kBlank},
        {"cid:Img2", "assets/mixed.png"},
        {"cid:img2", "assets/upper.png"},
        {"cid:empty", ""},
        {"assets/upper.png", "assets/upper.png"},
        {"assets/&#97;.png", "assets/a.png"},
        {"assets/a.png", "assets/a.png"},
        {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
        {"  data:image/gif,GIF89a", "data:image/gif,GIF89a"},
        {"data:image/png;base64,AA&amp;", kBlank},
        {"data:image/svg+xml,<svg onload=alert(1)>", kBlank},
        {"data:text/plain,x", kBlank},
        {"data:image/png", kBlank},
        {"http://example.com/a.png", kBlank},
        {"file:///etc/passwd", kBlank},
        {"a.png", kBlank},
        {"", kBlank},
        {kBlank.c_str(), kBlank},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewriteImageSource(c.value, images), c.expected) << c.value;
    }
}

TEST(Css, NeutralizesAndScreens) {
    // Here neutral is the CSS after rewriting and unsafe is the verdict on that rewritten text.
    // Plain url() and expression() are rewritten and then pass; spellings hidden by escapes,
    // references or comments are left as they are and must be flagged. In the font-family row the
    // comment marks sit inside strings, so the escaped url between them (75 is hex for u) must
    // still be seen.
    const struct {
        const char* css;
        const char* neutral;
        bool unsafe;
    } cases[] = {
        {"color:red", "color:red", false},
        {"background:URL (x.png) no-repeat", "background:none no-repeat", false},
        {"a{background:url(a.png)}b{background:url(b.png", "a{background:none}b{background:none",
         false},
        {"background:urlx(a)", "background:urlx(a)", false},
        {"width:Expression(1)", "width:blocked(1)", false},
        {"@IMPORT 'x.css';", "@blocked 'x.css';", false},
        {"behavior:url(x.htc);-moz-binding:url(y)", "blocked:none;-blocked:none", false},
        {"scroll-behavior:smooth", "scroll-blocked:smooth", false},
        {"x:javascript:a;y:VBScript:b", "x:blocked:a;y:blocked:b", false},
        {"background:image-set('a.png' 1x)", "background:none", false},
        {"x:\\65xpression(1)", "x:\\65xpression(1)", true},
        {"x:e\\78 pression(1)", "x:e\\78 pression(1)", true},
        {"background:u\\rl(x)", "background:u\\rl(x)", true},
        {"background:u&#114;l(x)", "background:u&#114;l(x)", true},
        {"exp/**/ression(1)", "exp/**/ression(1)", true},
        {"font-family:'/*';background:\\75rl(x);a:'*/'",
         "font-family:'/*';background:\\75rl(x);a:'*/'", true},
        {"a:b/*", "a:b/*", false},
    };
    for (const auto& c : cases) {
        std::string neutral = NeutralizeCss(c.css);
        EXPECT_EQ(neutral, c.neutral) << c.css;
        EXPECT_EQ(IsUnsafeCss(neutral), c.unsafe) << c.css;
        // Rewriting its own output must change nothing, since sanitised mail may be sanitised
        // again.
        EXPECT_EQ(NeutralizeCss(neutral), neutral) << c.css << ": rewrite not stable";
    }
}

TEST(NormalizeForScreening, DecodesLikeABrowserBeforeCompacting) {
    // Both HTML references and CSS escapes are decoded before white space and comments go. The
    // space after an escape such as \61 ends it and disappears with it. Zero and 110000, which
    // lies past the last code point 10FFFF, become '?'. The literal with \x01 is split because the
    // B after it would otherwise be read as another hex digit.
    const struct {
        const char* text;
        const char* screened;
    } cases[] = {
        {"JaVa Script:", "javascript:"},
        {"java&#x09;script:", "javascript:"},
        {"&#0000106&#0000097vascript&colon;", "javascript:"},
        {"java&Tab;script&NewLine;:", "javascript:"},
        {"&lpar;&rpar;&quot;&apos;&amp;&lt;&gt;", "()\"'&<>"},
        {"&unknown; &", "&unknown;&"},
        {"\\6a\\61 vascript\\3a", "javascript:"},
        {"\\\\x \\", "\\x\\"},
        {"\\0 a\\110000", "?a?"},
        {"a/* comment */b/*", "ab"},
        {"A\x01"
         "B\x7f",
         "ab\x7f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeForScreening(c.text), c.screened) << c.text;
    }
}

}  // namespace
