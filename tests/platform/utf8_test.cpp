/*
 * Checks repair, validation and conversion between UTF-8 and UTF-16 with tables of byte sequences.
 * One table runs each input through both repair and validation, so the two must agree on what is
 * well formed. The other runs the same bytes through two replacement rules and through the strict
 * conversion, which returns no value where the others replace.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

struct RepairCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(Utf8, RepairReplacesEachIllFormedSequence) {
    // The literals are split before "b" because b is a hex digit and would be read as part of the
    // escape. E2 82 is a valid start cut short and becomes one U+FFFD, while C0 AF becomes two, as
    // neither byte can start a sequence. The NUL case passes its length, since a plain char
    // pointer would end at the NUL.
    const RepairCase cases[] = {
        {"ascii", "plain text", "plain text"},
        {"well formed", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"genuine replacement char",
         "a\xEF\xBF\xBD"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"lone latin-1 byte", "caf\xE9!", "caf\xEF\xBF\xBD!"},
        {"cut at the end", "ok\xE2\x82", "ok\xEF\xBF\xBD"},
        {"stray continuation", "\x80x", "\xEF\xBF\xBDx"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::RepairUtf8(c.input), c.expected) << c.name;
        EXPECT_TRUE(platform::IsWellFormedUtf8(platform::RepairUtf8(c.input))) << c.name;
        // Input equals expected only where nothing needed repair, so the table needs no flag of
        // its own.
        EXPECT_EQ(platform::IsWellFormedUtf8(c.input), c.input == c.expected) << c.name;
    }
}

TEST(Utf8, Utf16RoundTripKeepsSupplementaryCharacters) {
    std::string text = "J\xC3\xBCrgen \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
    std::u16string wide = platform::Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"J\u00FCrgen \u65E5\u672C \U0001F600");
    EXPECT_EQ(platform::Utf16ToUtf8(wide), text);
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

struct Utf16Case {
    const char* name;
    std::string input;
    // Result of the default rule: E0 80 80 gives three U+FFFD here but one under WholeSequence.
    std::u16string maximalSubpart;
    std::u16string wholeSequence;
};

TEST(Utf8, Utf16ConversionReplacesByTheChosenRuleOrRefuses) {
    const Utf16Case cases[] = {
        {"cut at the end", "a\xE2\x82", u"a\uFFFD", u"a\uFFFD"},
        {"cut before a letter", "\xE2\x82z", u"\uFFFDz", u"\uFFFDz"},
        {"stray continuation", "\x80", u"\uFFFD", u"\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", u"\uFFFD"},
        {"surrogate", "\xED\xA0\x80y", u"\uFFFD\uFFFD\uFFFDy", u"\uFFFDy"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Utf8ToUtf16(c.input), c.maximalSubpart) << c.name;
        EXPECT_EQ(platform::Utf8ToUtf16(c.input, platform::Utf8Repair::WholeSequence),
                  c.wholeSequence)
            << c.name;
        EXPECT_FALSE(platform::StrictUtf8ToUtf16(c.input).has_value()) << c.name;
    }
    EXPECT_EQ(platform::StrictUtf8ToUtf16("J\xC3\xBC\xF0\x9F\x98\x80"), u"J\u00FC\U0001F600");
    EXPECT_EQ(platform::StrictUtf16ToUtf8(u"J\u00FC\U0001F600"), "J\xC3\xBC\xF0\x9F\x98\x80");
    for (const std::u16string lone : {u"a\xD800", u"\xDC00" u"a", u"\xD800z"}) {
        EXPECT_FALSE(platform::StrictUtf16ToUtf8(lone).has_value());
        // The replacement stands where the surrogate stood: at byte 1 after the leading "a",
        // otherwise at byte 0.
        EXPECT_EQ(platform::Utf16ToUtf8(lone).find("\xEF\xBF\xBD"), lone[0] == u'a' ? 1u : 0u);
    }
}

}  // namespace
