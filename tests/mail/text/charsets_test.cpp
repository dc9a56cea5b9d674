/*
 * Checks the path from a charset name to a code page number and from there to UTF-8.
 * CodePageFromCharset is tested alone, CharsetToUtf8 with names as mail carries them, and
 * CodePageToUtf8 with numbers directly. The byte strings include damaged input, where the rest of
 * the text must survive.
 */
#include "mail/text/charsets.h"

#include <gtest/gtest.h>

#include "mail/text/utf8.h"

namespace {

TEST(Charsets, CodePageFromCharset) {
    // Case and outer blanks do not matter, and a name that is not recognised gives 65001, UTF-8.
    // ISO 8859 parts map to 28590 plus the part number, so 15 gives 28605, while 17 is refused. A
    // number after "windows-" must also be plausible: 1 and 70000 are not.
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 65001},
        {" UTF-8 ", 65001},
        {"Utf8", 65001},
        {"us-ascii", 65001},
        {"KOI8-R", 20866},
        {"koi8-u", 21866},
        {"windows-1251", 1251},
        {"cp866", 866},
        {"windows-874", 874},
        {"cp437", 437},
        {"windows-70000", 65001},
        {"cp", 65001},
        {"x-cp1251", 65001},
        {"windows-1", 65001},
        {"iso-8859-1", 28591},
        {"iso-8859-15", 28605},
        {"iso-8859-16", 28606},
        {"iso-8859-17", 65001},
        {"iso-8859-", 65001},
        {"latin1", 65001},
        {"Shift_JIS", 932},
        {"windows-31j", 932},
        {"EUC-JP", 20932},
        {"iso-2022-jp", 50220},
        {"gb2312", 936},
        {"GBK", 936},
        {"gb18030", 54936},
        {"big5", 950},
        {"euc-kr", 51949},
        {"ks_c_5601-1987", 949},
        {"utf-16", 1201},
        {"utf-16le", 1200},
        {"UTF-7", 65000},
        {"unicode-1-1-utf-7", 65000},
    };
    for (auto [name, codePage] : cases)
        EXPECT_EQ(mail::CodePageFromCharset(name), codePage) << name;
}

// The bytes are a std::string because UTF-16 input contains zero bytes, which a plain C string
// would end at.
struct Conversion {
    const char* charset;
    std::string bytes;
    std::string utf8;
};

TEST(Charsets, CharsetToUtf8) {
    // Text labelled UTF-8 or with an unknown charset that is not valid UTF-8 is read as
    // Windows-1252, so a lone E9 becomes U+00E9. Plain "utf-16" follows its byte-order mark and is
    // big-endian without one. EF BF BD is U+FFFD, which stands for an unreadable byte, half a unit
    // at the end, or a surrogate without its partner.
    const Conversion cases[] = {
        {"iso-8859-1", "\xE9", "\xC3\xA9"},
        {"windows-1252", "\x80\x81\x9F", "\xE2\x82\xAC\xC2\x81\xC5\xB8"},
        {"iso-8859-15", "\xA4", "\xE2\x82\xAC"},
        {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"windows-1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"shift_jis", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"euc-jp", "\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"iso-2022-jp", "\x1B$BF|K\\\x1B(B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"gb2312", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"big5", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"euc-kr", "\xC7\xD1\xB1\xDB", "\xED\x95\x9C\xEA\xB8\x80"},
        {"utf-16",
         std::string("\xFF\xFE"
                     "A\0\xE9\0",
                     6),
         "A\xC3\xA9"},
        {"utf-16", std::string("\0A\0\xE9", 4), "A\xC3\xA9"},
        {"utf-7", "K+APY-ln", "K\xC3\xB6ln"},
        {"utf-7", "1 +- 1", "1 + 1"},
        {"utf-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"utf-8", "caf\xE9", "caf\xC3\xA9"},
        {"us-ascii", "ok\xC3", "ok\xC3\x83"},
        {"x-unknown-charset", "caf\xE9", "caf\xC3\xA9"},
        // A byte the code page cannot read does not lose the rest of the text.
        {"shift_jis",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"utf-16le", std::string("A\0B", 3), "A\xEF\xBF\xBD"},
        // A bad code unit is skipped whole, so the text after it is read in step.
        {"utf-16be", std::string("\0A\xDC\0\0B", 6),
         "A\xEF\xBF\xBD"
         "B"},
        {"utf-16le",
         std::string("A\0\0\xDC"
                     "B\0",
                     6),
         "A\xEF\xBF\xBD"
         "B"},
        {"utf-16le",
         std::string("\0\xD8"
                     "B\0C\0",
                     6),
         "\xEF\xBF\xBD"
         "BC"},
    };
    for (const auto& c : cases) {
        std::string out = mail::CharsetToUtf8(c.bytes, c.charset);
        EXPECT_EQ(out, c.utf8) << c.charset << " " << c.bytes;
        // The output must be valid UTF-8 even for damaged input.
        EXPECT_TRUE(mail::IsWellFormedUtf8(out)) << c.charset;
    }
}

TEST(Charsets, Utf32SkipsABadUnitWhole) {
    // The middle unit is 0x00110000, one past the last code point 0x10FFFF. All four of its bytes
    // are skipped for one U+FFFD; skipping fewer would misalign the B. Code page 12000 is
    // little-endian and 12001 big-endian.
    EXPECT_EQ(mail::CodePageToUtf8(std::string("A\0\0\0\0\0\x11\0"
                                               "B\0\0\0",
                                               12),
                                   12000),
              "A\xEF\xBF\xBD"
              "B");
    EXPECT_EQ(mail::CodePageToUtf8(std::string("\0\0\0A\0\x11\0\0\0\0\0B", 12), 12001),
              "A\xEF\xBF\xBD"
              "B");
}

TEST(Charsets, Windows1252Characters) {
    EXPECT_EQ(mail::Windows1252Character(0x41), U'A');
    EXPECT_EQ(mail::Windows1252Character(0x80), U'\u20AC');
    // 0x81 has no character in Windows-1252 and passes through as the control code of the same
    // value.
    EXPECT_EQ(mail::Windows1252Character(0x81), char32_t{0x81});
    EXPECT_EQ(mail::Windows1252Character(0x9F), U'\u0178');
    EXPECT_EQ(mail::Windows1252Character(0xA0), U'\u00A0');
    EXPECT_EQ(mail::Windows1252Character(0xFF), U'\u00FF');
}

TEST(Charsets, UnknownCodePageLeavesBytes) {
    // Unlike an unknown charset name, an unknown number returns the bytes unchanged, so the result
    // need not be UTF-8.
    EXPECT_EQ(mail::CodePageToUtf8("caf\xE9", 12345), "caf\xE9");
    EXPECT_EQ(mail::CodePageToUtf8("", 1251), "");
}

}  // namespace
