/*
 * Checks the settings text format in both directions: values become lines under a fixed header,
 * and text is parsed back into values, a header flag and the numbers of refused lines. The
 * round-trip tests compare the parsed values with the originals, the others feed in hand-made text
 * or entries with bad names and sizes. No state is shared; each test builds its own input.
 */
#include "platform/settings_store_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ParseSettingsFile;
using platform::SettingType;
using platform::SettingValue;
using platform::SettingValues;

std::string FileOf(std::initializer_list<const char*> lines) {
    std::string text = "POSTREL SETTINGS 1\n";
    for (const char* line : lines) text += std::string(line) + "\n";
    return text;
}

// Every value form: the line it is written as, and that the line reads back to the same value.
TEST(SettingsStoreFormat, EachValueFormWritesItsLineAndReadsBack) {
    struct Case {
        const char* name;
        SettingValue value;
        std::string line;
    };
    // Text that cannot stand in quotes is expected as hex(1) bytes: UTF-16, low byte first, with a
    // closing zero unit, so "a\nb" gives 61,00 0a,00 62,00 00,00. Raw text bytes keep their exact
    // length; the single byte 41 gains no terminator. Inputs holding zero bytes pass an explicit
    // length, since a plain literal would end at the first zero.
    const std::vector<Case> cases = {
        {"Locale", SettingValue::String(u"Deutsch"), R"("Locale"="Deutsch")"},
        {"quoted", SettingValue::String(u"a \"b\" \\c\\"), R"("quoted"="a \"b\" \\c\\")"},
        {"unicode", SettingValue::String(u"日本語 Français"), "\"unicode\"=\"日本語 Français\""},
        {"empty", SettingValue::String(u""), R"("empty"="")"},
        {"colorTheme", SettingValue::TextBytes(std::string("\x03\x00\x41\x00", 4)),
         R"("colorTheme"=hex(1):03,00,41,00)"},
        {"darkTheme", SettingValue::TextBytes(std::string("\x00\x01\x00\x00", 4)),
         R"("darkTheme"=hex(1):00,01,00,00)"},
        {"lineBreak", SettingValue::String(u"a\nb"),
         R"("lineBreak"=hex(1):61,00,0a,00,62,00,00,00)"},
        {"unterminated", SettingValue::TextBytes("A"), R"("unterminated"=hex(1):41)"},
        {"noBytes", SettingValue::TextBytes(""), R"("noBytes"=hex(1):)"},
        {"loneSurrogate", SettingValue::String(std::u16string(1, char16_t(0xD800))),
         R"("loneSurrogate"=hex(1):00,d8,00,00)"},
        {"dword", SettingValue::Dword(10), R"("dword"=dword:0000000a)"},
        {"dwordMax", SettingValue::Dword(0xFFFFFFFF), R"("dwordMax"=dword:ffffffff)"},
        {"qword", SettingValue::Qword(0x0123456789ABCDEFull), R"("qword"=qword:0123456789abcdef)"},
        {"binary", SettingValue::Binary(std::string("\x01\xff\x00", 3)),
         R"("binary"=hex:01,ff,00)"},
        {"emptyBinary", SettingValue::Binary(""), R"("emptyBinary"=hex:)"},
        {"name \"with\" quotes", SettingValue::Dword(1),
         R"("name \"with\" quotes"=dword:00000001)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = platform::FormatSettingsFile({{c.name, c.value}});
        EXPECT_EQ(text, "POSTREL SETTINGS 1\n" + c.line + "\n");
        const auto parsed = ParseSettingsFile(text);
        EXPECT_TRUE(parsed.headerFound);
        EXPECT_TRUE(parsed.malformedLines.empty());
        // ASSERT stops here when the name is missing, because at() below would throw.
        ASSERT_EQ(parsed.values.count(c.name), 1u);
        EXPECT_EQ(parsed.values.at(c.name), c.value);
    }
}

TEST(SettingsStoreFormat, LargeBinaryRoundTrips) {
    std::string bytes(2000, '\0');
    // As 7 is odd, i * 7 takes all 256 byte values in every 256 steps, zeros and line breaks
    // included; index 37 gives 259, stored as 3.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const SettingValues values = {{"blockedPromos", SettingValue::Binary(bytes)}};
    EXPECT_EQ(ParseSettingsFile(platform::FormatSettingsFile(values)).values, values);
}

// A hand-written file: good lines are taken, every other line is skipped and counted.
TEST(SettingsStoreFormat, HandWrittenFileWithMalformedLines) {
    const std::string text = FileOf({
        R"("good"="text")",                   // 2
        "",                                   // 3: blank lines are fine
        R"("noValue"=)",                      // 4
        R"(noQuotes=dword:00000001)",         // 5
        R"("dwordTooLong"=dword:123456789)",  // 6
        R"("badHex"=hex:1,2)",                // 7
        R"("unclosed"="text)",                // 8
        R"("badEscape"="C:\dir")",            // 9
        R"("trailing"="x" junk)",             // 10
        R"("unknownType"=hex(2):00,00)",      // 11
        R"(""=dword:00000001)",               // 12: no name
        "\"badUtf8\"=\"\xC3\x28\"",           // 13
        R"("short"=dword:a)",                 // 14: few digits are fine
        R"("spaced"=hex:01, 02,03)",          // 15: blanks after commas are fine
        "\"crlf\"=\"windows\"\r",             // 16: CR LF line ends are fine
        R"("good"="last wins")",              // 17
        "\"tab\"=\"a\tb\"",                   // 18: control character inside quotes
    });
    const auto parsed = ParseSettingsFile(text);
    EXPECT_TRUE(parsed.headerFound);
    EXPECT_EQ(parsed.malformedLines, (std::vector<size_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18}));
    const SettingValues expected = {
        {"good", SettingValue::String(u"last wins")},
        {"short", SettingValue::Dword(10)},
        {"spaced", SettingValue::Binary("\x01\x02\x03")},
        {"crlf", SettingValue::String(u"windows")},
    };
    EXPECT_EQ(parsed.values, expected);
}

TEST(SettingsStoreFormat, TextWithoutTheHeaderIsNoSettingsFile) {
    // The header has to match from the first byte: another number, lower case or a byte order mark
    // in front all fail, and a good value line alone yields nothing.
    for (const std::string text : {"", "\"a\"=dword:00000001\n", "POSTREL SETTINGS 2\n",
                                   "postrel settings 1\n", "\xEF\xBB\xBFPOSTREL SETTINGS 1\n"}) {
        SCOPED_TRACE(text);
        const auto parsed = ParseSettingsFile(text);
        EXPECT_FALSE(parsed.headerFound);
        EXPECT_TRUE(parsed.values.empty());
    }
    EXPECT_TRUE(ParseSettingsFile("POSTREL SETTINGS 1").headerFound);
    EXPECT_TRUE(ParseSettingsFile("POSTREL SETTINGS 1\r\n").headerFound);
}

TEST(SettingsStoreFormat, ValuesUnderInvalidNamesAreNeitherSetNorWritten) {
    platform::MemorySettingsStore store;
    store.Set("line\nbreak", SettingValue::Dword(1));
    store.Set("", SettingValue::Dword(1));
    // The names here are valid but the sizes are not: 3 bytes where a dword has 4, and 9 where a
    // qword has 8.
    store.Set("shortDword", SettingValue{SettingType::Dword, "abc"});
    store.Set("longQword", SettingValue{SettingType::Qword, "123456789"});
    store.Save();
    EXPECT_TRUE(store.saved().empty());
    // The formatter gets the bad name without a store in between, so it must drop the entry
    // itself.
    EXPECT_EQ(platform::FormatSettingsFile({{"a\nb", SettingValue::Dword(1)}}),
              "POSTREL SETTINGS 1\n");
}

}  // namespace
