/*
 * Checks UTF-8 repair, the well-formedness test and the conversions to and from UTF-16. The repair
 * table serves both of the first two: an input counts as well formed exactly when repair leaves it
 * unchanged.
 */
#include "mail/text/utf8.h"

#include <gtest/gtest.h>

namespace {

struct RepairCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(Utf8, RepairReplacesEachIllFormedSequence) {
    // A valid start that is cut short gives one replacement, so E2 82 becomes a single U+FFFD.
    // Bytes that can never form a sequence give one each: A0 may not follow ED, so the surrogate
    // gives three.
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
        EXPECT_EQ(mail::RepairUtf8(c.input), c.expected) << c.name;
        EXPECT_TRUE(mail::IsWellFormedUtf8(mail::RepairUtf8(c.input))) << c.name;
        EXPECT_EQ(mail::IsWellFormedUtf8(c.input), c.input == c.expected) << c.name;
    }
}

TEST(Utf8, Utf16RoundTripKeepsSupplementaryCharacters) {
    std::string text = "J\xC3\xBCrgen \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
    std::u16string wide = mail::Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"J\u00FCrgen \u65E5\u672C \U0001F600");
    EXPECT_EQ(mail::Utf16ToUtf8(wide), text);
    // A lone surrogate has no UTF-8 form and turns into U+FFFD.
    EXPECT_EQ(mail::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
