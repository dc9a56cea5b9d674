/*
 * Checks the ASCII text helpers by calling them on short literals, with no state shared between
 * tests. Together the cases fix the rule that only ASCII letters and ASCII white space get special
 * treatment, while bytes from 0x80 up pass through unchanged. They also fix what empty, too long
 * and out-of-range input gives.
 */
#include "mail/text/text_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, CaseAndSpaceAreAsciiOnly) {
    EXPECT_EQ(mail::ToLowerAscii("MiXeD \xC4 123"), "mixed \xC4 123");
    EXPECT_EQ(mail::TrimSpace(" \t\r\n\v\fvalue \t"), "value");
    EXPECT_EQ(mail::TrimSpace(" \t\r\n"), "");
    EXPECT_EQ(mail::TrimSpace("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_TRUE(mail::StartsWithNoCase("Content-Type: x", "content-type:"));
    EXPECT_FALSE(mail::StartsWithNoCase("Content", "content-type"));
    EXPECT_TRUE(mail::EqualsNoCase("Logo@X", "logo@x"));
    EXPECT_FALSE(mail::EqualsNoCase("logo@x", "logo"));
    EXPECT_TRUE(mail::IsSevenBit(""));
    EXPECT_FALSE(mail::IsSevenBit("caf\xE9"));
}

TEST(TextHelpers, FindNoCase) {
    EXPECT_EQ(mail::FindNoCase("x</STYLE>", "</style"), 1u);
    // The search starts at offset 2, past the X at index 1, yet the result 3 is still counted from
    // the start of the text.
    EXPECT_EQ(mail::FindNoCase("aXbxc", "x", 2), 3u);
    EXPECT_EQ(mail::FindNoCase("abc", ""), std::string_view::npos);
    EXPECT_EQ(mail::FindNoCase("ab", "abc"), std::string_view::npos);
    EXPECT_EQ(mail::FindNoCase("abc", "abc", 1), std::string_view::npos);
}

TEST(TextHelpers, HexDigitValue) {
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10},
                                          {'F', 15}, {'g', -1}, {' ', -1}};
    for (auto [c, value] : cases) EXPECT_EQ(mail::HexDigitValue(c), value) << c;
}

TEST(TextHelpers, ParseLeadingIntegerReadsAsTheSettingsDo) {
    // Twenty nines do not fit in 64 bits, so the result stops at the nearest limit instead of
    // wrapping.
    const std::pair<const char*, int64_t> cases[] = {
        {"120", 120},
        {" \t+7MB", 7},
        {"-3", -3},
        {"abc", 0},
        {"", 0},
        {"12 34", 12},
        {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
    };
    for (auto [text, value] : cases) EXPECT_EQ(mail::ParseLeadingInteger(text), value) << text;
}

}  // namespace
