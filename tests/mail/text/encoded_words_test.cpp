/*
 * Checks how encoded words in mail headers are decoded to UTF-8, measured and written. The
 * decoding tests run tables of named inputs through DecodeHeaderText and compare whole results, so
 * a failure names the case whose rule changed. EncodeHeaderWord is checked against fixed strings
 * and by decoding its output again.
 */
#include "mail/text/encoded_words.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/text/base64.h"

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(DecodeHeaderText, DecodesStandardWords) {
    const Case cases[] = {
        {"plain text unchanged", "Hello world", "Hello world"},
        {"B word", "=?utf-8?B?SGVsbG8=?=", "Hello"},
        {"lower-case letter and charset", "=?UTF-8?b?SGVsbG8=?=", "Hello"},
        {"Q word with underscores", "=?iso-8859-1?Q?Caf=E9_au_lait?=", "Caf\xC3\xA9 au lait"},
        {"Q word with lower-case hex", "=?ISO-8859-1?q?J=f6rg?=", "J\xC3\xB6rg"},
        {"Q word with a stray equals", "=?utf-8?Q?a=ZZ=?=", "a=ZZ="},
        {"text around a word", "Re: =?utf-8?Q?caf=C3=A9?= (2)", "Re: caf\xC3\xA9 (2)"},
        {"word inside a word", "x=?utf-8?Q?y?=z", "xyz"},
        {"empty encoded text",
         "a =?utf-8?Q?"
         "?= b",
         "a  b"},
        {"language suffix", "=?utf-8*en?Q?hi?=", "hi"},
        {"windows-1252", "=?windows-1252?Q?=80_5?=", "\xE2\x82\xAC 5"},
        {"unknown charset taken as UTF-8", "=?x-unknown?Q?caf=C3=A9?=", "caf\xC3\xA9"},
        {"unknown charset, not UTF-8", "=?x-unknown?Q?caf=E9?=", "caf\xC3\xA9"},
        {"raw Latin-1 outside words", "caf\xE9 =?utf-8?Q?x?=", "caf\xC3\xA9 x"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::DecodeHeaderText(c.input), c.expected) << c.name;
}

TEST(DecodeHeaderText, JoinsAdjacentWords) {
    // Blanks between two words are dropped, but other text between them keeps its blanks. Bytes of
    // neighbours in the same charset have to be gathered before conversion: one word ends with C3,
    // the next holds A9, and only the pair C3 A9 is é. The two may differ in encoding letter and
    // in the case of the charset name.
    const Case cases[] = {
        {"padded B words of one charset",
         "=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=", "J\xC3\xBCrgen M\xC3\xBCller"},
        {"folded between words", "=?utf-8?Q?a?=\r\n =?utf-8?Q?b?=", "ab"},
        {"tab between words", "=?utf-8?Q?a?=\t=?utf-8?Q?b?=", "ab"},
        {"no space between words", "=?utf-8?Q?a?==?utf-8?Q?b?=", "ab"},
        {"text between words keeps its spaces", "=?utf-8?Q?a?= - =?utf-8?Q?b?=", "a - b"},
        {"a character split over two words", "=?utf-8?B?ww==?= =?utf-8?B?qQ==?=", "\xC3\xA9"},
        {"charset compared without case", "=?UTF-8?B?ww==?= =?utf-8?Q?=A9?=", "\xC3\xA9"},
        {"mixed charsets", "=?iso-8859-1?Q?caf=E9?= =?koi8-r?B?8NLJ18XU?=",
         "caf\xC3\xA9\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"B, Q and P words mixed", "x =?utf-8?B?QQ==?= y =?utf-8?P?%41?=", "x A y A"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::DecodeHeaderText(c.input), c.expected) << c.name;
}

TEST(DecodeHeaderText, ConvertsEveryCharsetToUtf8) {
    // In the two-word ISO-2022-JP case the second word relies on the shift state the first one
    // left, so converting each word alone would garble it. With UTF-16 the second word brings its
    // own byte-order mark, which must not end up in the joined text.
    const Case cases[] = {
        {"Latin-1", "=?ISO-8859-1?Q?Fran=E7ois?=", "Fran\xC3\xA7ois"},
        {"KOI8-R",
         "=?koi8-r?Q?=F0=D2=C9=D7=C5=D4?=", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"Shift_JIS", "=?Shift_JIS?B?k/qWe4zq?=", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"ISO-2022-JP", "=?ISO-2022-JP?B?GyRCRnxLXDhsJE4lRiU5JUgbKEI=?=",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"},
        {"ISO-2022-JP shift state over two words",
         "=?iso-2022-jp?B?GyRCRnxLXA==?= =?iso-2022-jp?B?OGwbKEI=?=",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"EUC-JP", "=?euc-jp?B?xvzL3A==?=", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"GB2312", "=?gb2312?B?1tDOxA==?=", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"Big5", "=?big5?B?pKSk5Q==?=", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"EUC-KR", "=?euc-kr?B?x9Gxub7u?=", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {"UTF-16 with a byte-order mark", "=?utf-16?B?//5KAPYA?=", "J\xC3\xB6"},
        {"UTF-16 big-endian without a mark", "=?UTF-16?B?AEoA9g==?=", "J\xC3\xB6"},
        {"UTF-16LE", "=?utf-16le?B?SgD2AA==?=", "J\xC3\xB6"},
        {"UTF-16 words each with a mark",
         "=?utf-16?B?/v8ASg==?= =?utf-16?B?/v8A9g==?=", "J\xC3\xB6"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::DecodeHeaderText(c.input), c.expected) << c.name;
}

TEST(DecodeHeaderText, KeepsBrokenWordsAsWritten) {
    // A rejected word is copied as it stands, and the search for words goes on inside it, so the
    // good word after "broken" still becomes "ok". It also counts as ordinary text, which is why
    // the blanks on both sides of the X word stay.
    const Case cases[] = {
        {"no closing", "=?utf-8?Q?abc", "=?utf-8?Q?abc"},
        {"unknown letter", "=?utf-8?X?abc?=", "=?utf-8?X?abc?="},
        {"no question mark after the letter", "=?utf-8?Qabc?=", "=?utf-8?Qabc?="},
        {"not base64", "=?utf-8?B?SGV*sbG8=?=", "=?utf-8?B?SGV*sbG8=?="},
        {"blank in the charset", "=? utf-8?Q?a?=", "=? utf-8?Q?a?="},
        {"line break inside", "=?utf-8?Q?a\r\n b?=", "=?utf-8?Q?a\r\n b?="},
        {"no word after the opener", "a=?b", "a=?b"},
        {"question marks only", "Why =? Because.", "Why =? Because."},
        {"broken word before a good one", "=?utf-8?Q?broken =?utf-8?Q?ok?=", "=?utf-8?Q?broken ok"},
        {"broken word between good ones keeps spaces",
         "=?utf-8?Q?a?= =?utf-8?X?b?= =?utf-8?Q?c?=", "a =?utf-8?X?b?= c"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::DecodeHeaderText(c.input), c.expected) << c.name;
}

TEST(DecodeHeaderText, ReadsWordsAsMailersWriteThem) {
    // UTF-7 takes two steps: Q decoding leaves +APY- alone, then the charset conversion makes it
    // ö. Blanks inside a word are kept in Q text and skipped in B text. The literal is split after
    // \x9F because the e would otherwise be read as a further hex digit.
    const Case cases[] = {
        {"UTF-7 word", "=?utf-7?Q?K+APY-ln?=", "K\xC3\xB6ln"},
        {"UTF-7 B word", "=?UTF-7?B?SytBUFktbG4=?=", "K\xC3\xB6ln"},
        {"raw Latin-1 byte in a Q word", "=?iso-8859-1?Q?K\xF6ln?=", "K\xC3\xB6ln"},
        {"raw byte in a word beside raw text",
         "M\xFCller =?iso-8859-1?Q?K\xF6ln?=", "M\xC3\xBCller K\xC3\xB6ln"},
        {"raw UTF-8 in a UTF-8 word", "=?utf-8?Q?K\xC3\xB6ln?=", "K\xC3\xB6ln"},
        {"blanks inside a Q word", "=?ISO-8859-1?Q?Gr=FC=DFe aus K=F6ln?=",
         "Gr\xC3\xBC\xC3\x9F"
         "e aus K\xC3\xB6ln"},
        {"blanks inside a B word", "=?utf-8?B?SGVs bG8=?=", "Hello"},
        {"blank word beside a normal one", "=?utf-8?Q?a b?= =?utf-8?Q?c?=", "a bc"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::DecodeHeaderText(c.input), c.expected) << c.name;
}

// RFC 2047 defines only B and Q. P words use percent escapes, with _ for a blank, and a % with no
// hex digits after it stays literal.
TEST(DecodeHeaderText, DecodesPWords) {
    EXPECT_EQ(mail::DecodeHeaderText("Re: =?utf-8?P?caf%C3%A9_bar?="), "Re: caf\xC3\xA9 bar");
    EXPECT_EQ(mail::DecodeHeaderText("=?iso-8859-1?p?%E9?="), "\xC3\xA9");
    EXPECT_EQ(mail::DecodeHeaderText("=?utf-8?P?100%?="), "100%");
}

TEST(EncodedWordLength, MeasuresOnlyTheWordAtTheStart) {
    struct LengthCase {
        std::string text;
        size_t start;
        size_t expected;
    };
    // Zero means that no complete word begins at start. The first case counts 10 for the opening,
    // 3 for abc and 2 for the closing, 15 in all. In =?a?b? =?a?b?c?= the attempt at 0 fails
    // because the next ? has no = after it, yet position 7 gives 9. A start past the end must also
    // give 0.
    const LengthCase cases[] = {
        {"=?utf-8?Q?abc?=", 0, 15},
        {"x=?utf-8?B?QQ==?=y", 1, 16},
        {"=?utf-8?Q?"
         "?=",
         0, 12},
        {"=?utf-8?Q?a?= =?utf-8?Q?b?=", 0, 13},
        {"=?a?b? =?a?b?c?=", 0, 0},
        {"=?a?b? =?a?b?c?=", 7, 9},
        {"=?utf-8?Q?a b?=", 0, 15},
        {"=?utf-8?Q?a\tb?=", 0, 15},
        {"=?utf-8?Q?a\r\n b?=", 0, 0},
        {"=? utf-8?Q?a?=", 0, 0},
        {"=?utf-8? ?a?=", 0, 0},
        {"=?utf-8??a?=", 0, 0},
        {"=?utf-8?Qa?=", 0, 0},
        {"=?utf-8?Q?abc?x", 0, 0},
        {"=?utf-8?Q?abc?", 0, 0},
        {"=?utf-8?Q?abc", 0, 0},
        {"=?utf-8", 0, 0},
        {"a=?b", 0, 0},
        {"=?", 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::EncodedWordLength(c.text, c.start), c.expected)
            << c.text << " at " << c.start;
    }
}

TEST(EncodeHeaderWord, WritesOneUtf8Word) {
    EXPECT_EQ(mail::EncodeHeaderWord(""),
              "=?UTF-8?B?"
              "?=");
    EXPECT_EQ(mail::EncodeHeaderWord("J\xC3\xBCrgen"), "=?UTF-8?B?SsO8cmdlbg==?=");
    std::string longText;
    // Forty times 8 bytes is 320 bytes, or 428 Base64 characters, so the single word is 440
    // characters long.
    for (int i = 0; i < 40; ++i)
        longText +=
            "Stra\xC3\x9F"
            "e ";
    const std::string word = mail::EncodeHeaderWord(longText);
    EXPECT_EQ(word.find_first_of(" \r\n"), std::string::npos);
    // find returns the first match, so a second word after this one would fail here.
    EXPECT_EQ(word.find("?="), word.size() - 2);
    EXPECT_EQ(mail::DecodeHeaderText(word), longText);
}

}  // namespace
