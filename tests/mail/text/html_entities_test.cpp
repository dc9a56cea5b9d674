/*
 * Checks that character references decode as in an HTML5 parser, running each input twice because
 * text and attribute values follow different rules.
 */
#include "mail/text/html_entities.h"

#include <gtest/gtest.h>

namespace {

using mail::DecodeCharacterReferences;
using mail::ReferenceContext;

struct Case {
    const char* input;
    const char* text;       // decoded as text content
    const char* attribute;  // decoded inside an attribute value
};

TEST(HtmlEntities, DecodesAsAnHtml5Parser) {
    // Without a semicolon, a name followed by a letter, digit or = stays undecoded in an
    // attribute, so ?x=1&copy=2 survives as a query string while text gets the © sign. &Tab has no
    // form without the semicolon. Zero, surrogates and numbers out of range become U+FFFD, and 128
    // maps to €.
    const Case cases[] = {
        {"Hello &amp; bye", "Hello & bye", "Hello & bye"},
        {"&lt;b&gt;", "<b>", "<b>"},
        {"&#65;&#x42;&#X43;", "ABC", "ABC"},
        {"&#0000106;avascript", "javascript", "javascript"},
        {"&#x6A", "j", "j"},
        {"java&Tab;script&colon;", "java\tscript:", "java\tscript:"},
        {"&NewLine;", "\n", "\n"},
        {"&#128;&#x9F;", "\xE2\x82\xAC\xC5\xB8", "\xE2\x82\xAC\xC5\xB8"},
        {"&#0;&#xD800;&#99999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&notit;", "\xC2\xACit;", "&notit;"},
        {"&notin;", "\xE2\x88\x89", "\xE2\x88\x89"},
        {"a&ampb", "a&b", "a&ampb"},
        {"?x=1&copy=2", "?x=1\xC2\xA9=2", "?x=1&copy=2"},
        {"&nbsp", "\xC2\xA0", "\xC2\xA0"},
        {"&Tab", "&Tab", "&Tab"},
        {"&unknown; & &# &#x;", "&unknown; & &# &#x;", "&unknown; & &# &#x;"},
        {"&", "&", "&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCharacterReferences(c.input, ReferenceContext::kText), c.text) << c.input;
        EXPECT_EQ(DecodeCharacterReferences(c.input, ReferenceContext::kAttribute), c.attribute)
            << c.input;
    }
}

}  // namespace
