/*
 * Checks how the bytes of a language file become a table of keys and texts: first the choice of
 * encoding, then the replacement of malformed input, the rules for lines and escapes, and the
 * limits on reading from disk. Most cases build their bytes with Encode and hand them straight to
 * ParseLanguageFile; the reading test goes through real files in a temporary folder. The last test
 * covers the UTF-8 and UTF-16 conversion that Encode itself relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/texts/language_file.h"
#include "app/texts/text_codec.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace {

using app::texts::ParseLanguageFile;
using app::texts::TextTable;
using texts_test::Encode;
using texts_test::Encoding;

// The second text takes two, three and four bytes per character in UTF-8, and its last character
// is a surrogate pair in UTF-16, so a decoder that handles ASCII alone fails.
const std::u16string kSample = u"APP_LANGUAGE=Deutsch\nIDC_START=Start \u00FC\u20AC\U0001F600\n";

TEST(LanguageFileEncoding, ByteOrderMarkChoosesTheDecoding) {
    struct Case {
        Encoding encoding;
        bool readable;
    };
    for (const Case& c : {Case{Encoding::Utf8Bom, true}, Case{Encoding::Utf16LeBom, true},
                          Case{Encoding::Utf16LeNoBom, true}, Case{Encoding::Utf16BeBom, true},
                          // Without its mark a UTF-8 file is read as UTF-16LE: no usable line.
                          Case{Encoding::Utf8NoBom, false}}) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        const TextTable table = ParseLanguageFile(Encode(kSample, c.encoding));
        if (c.readable) {
            ASSERT_EQ(table.size(), 2u);
            EXPECT_EQ(table.at("APP_LANGUAGE"), u"Deutsch");
            EXPECT_EQ(table.at("IDC_START"), u"Start \u00FC\u20AC\U0001F600");
        } else {
            // Read as UTF-16LE, the bytes of "AP" fuse into the single unit 0x5041, so neither key
            // can appear.
            EXPECT_EQ(table.count("APP_LANGUAGE"), 0u);
            EXPECT_EQ(table.count("IDC_START"), 0u);
        }
    }
}

TEST(LanguageFileEncoding, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u16string value;
    };
    // The number of replacement characters matters. A sequence cut short gives one, the overlong
    // pair C0 AF gives one for each byte, and the encoded surrogate ED A0 80 gives one for all
    // three.
    const Case cases[] = {
        {"\xEF\xBB\xBFK=a\xE2\x82", u"a\uFFFD"},  // UTF-8 cut inside a sequence
        {"\xEF\xBB\xBFK=\xC0\xAFx\xED\xA0\x80y", u"\uFFFD\uFFFDx\uFFFDy"},  // overlong, surrogate
        {"\xEF\xBB\xBFK=\xF0\x9F\x98", u"\uFFFD"},
        {Encode(u"K=ab", Encoding::Utf16LeBom) + "\x41", u"ab"},   // odd byte dropped
        {Encode(u"K=a\xD800", Encoding::Utf16LeBom), u"a\uFFFD"},  // unpaired surrogate
        {Encode(u"K=\xDC00z", Encoding::Utf16BeBom), u"\uFFFDz"},
    };
    for (const Case& c : cases) {
        const TextTable table = ParseLanguageFile(c.bytes);
        ASSERT_EQ(table.count("K"), 1u);
        EXPECT_EQ(table.at("K"), c.value);
    }
}

TEST(LanguageFileLines, RulesAndEscapes) {
    // A line counts when it has an equals sign with a key before it, and the first equals sign
    // splits it. Spaces and tabs around the key are dropped, those of the text stay. A carriage
    // return is removed just before the line feed but kept inside a text.
    const std::u16string file =
        u"; a comment without an equals sign\r\n"
        u"\r\n"
        u"EMPTY=\r\n"
        u"WITH_EQUALS=a=b=c\r\n"
        u"  SPACED \t= kept around \r\n"
        u"=starts with equals\n"
        u"LINES=first\\nsecond\n"
        u"RETURN=a\\rb\\r\\nc\n"
        u"TAB=a\\tb\n"
        u"BACKSLASH=x\\\\ny\n"
        u"INNER_CR=a\rb\n"
        u"DUP=first\n"
        u"DUP=second\n"
        u"lower=case\n"
        u"LAST=no line end";
    const TextTable table = ParseLanguageFile(Encode(file, Encoding::Utf16LeBom));
    // Of the escapes, \n and \r are converted and \t stays as two characters. A doubled backslash
    // is no escape: x\\ny keeps its first backslash, and the second forms a line feed with the n.
    // For DUP the later line wins.
    const TextTable expected = {
        {"EMPTY", u""},
        {"WITH_EQUALS", u"a=b=c"},
        {"SPACED", u" kept around "},
        {"LINES", u"first\nsecond"},
        {"RETURN", u"a\rb\r\nc"},
        {"TAB", u"a\\tb"},
        {"BACKSLASH", u"x\\\ny"},
        {"INNER_CR", u"a\rb"},
        {"DUP", u"second"},
        {"lower", u"case"},
        {"LAST", u"no line end"},
    };
    EXPECT_EQ(table, expected);
}

TEST(LanguageFileRead, UnreadableFilesGiveNothing) {
    test_support::TempFolder folder;
    EXPECT_FALSE(app::texts::ReadLanguageFile(folder / "missing.lan"));
    // The path exists here, so a check for existence alone would not be enough.
    std::filesystem::create_directory(folder / "dir.lan");
    EXPECT_FALSE(app::texts::ReadLanguageFile(folder / "dir.lan"));

    // "K=" takes four bytes, and each append adds 'v' with the literal's closing zero byte, which
    // is one UTF-16LE unit. At the cap the text therefore has (cap - 4) / 2 units.
    std::string big = Encode(u"K=", Encoding::Utf16LeNoBom);
    while (big.size() < app::texts::kMaxLanguageFileBytes) big.append("v", 2);
    texts_test::WriteBytes(folder / "at_cap.lan", big);
    const auto atCap = app::texts::ReadLanguageFile(folder / "at_cap.lan");
    ASSERT_TRUE(atCap);
    EXPECT_EQ(atCap->at("K").size(), (app::texts::kMaxLanguageFileBytes - 4) / 2);
    // One byte more than the cap makes the whole file refused, not shortened.
    big.push_back('\n');
    texts_test::WriteBytes(folder / "over_cap.lan", big);
    EXPECT_FALSE(app::texts::ReadLanguageFile(folder / "over_cap.lan"));

    // A file without any key is still a file: its table is empty.
    texts_test::WriteBytes(folder / "empty.lan", "");
    auto empty = app::texts::ReadLanguageFile(folder / "empty.lan");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(TextCodec, RoundTripsEveryPlane) {
    const std::u16string text = u"a\u00E9\u4E2D\U0001F600z";
    EXPECT_EQ(app::texts::Utf8ToUtf16(app::texts::Utf16ToUtf8(text)), text);
    // The round trip alone would miss an error that both directions share, so the bytes are pinned
    // as well.
    EXPECT_EQ(app::texts::Utf16ToUtf8(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z");
}

}  // namespace
