/*
 * Tests the small helpers behind a summary on literal text, without building files. The first
 * group covers cleaning of names, the choice of usable addresses and the range check of dates. The
 * second feeds whole messages to FindHeaderBlock, and the third hands header text to
 * SummarizeTransportHeaders and looks at the decoded subject and sender.
 */
#include "mail/summaries/summary_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mail/mime/find_header_block.h"
#include "mail/summaries/transport_headers.h"
#include "mail/text/utf8.h"

namespace {

std::string U8(const std::u16string& text) { return mail::Utf16ToUtf8(text); }

TEST(SummaryFields, CollapseAndTrim) {
    // Control characters count as blanks, but a NUL vanishes without leaving one: a, NUL, b gives
    // "ab", not "a b". The no-break space is text and stays, even at the ends. Strings with a NUL
    // need the explicit length, or they would end at it.
    const std::pair<std::u16string, const char*> collapse[] = {
        {u"  a \t\r\n b  ", "a b"},
        {u"a\u0001\u001Fb", "a b"},
        {std::u16string(u"a\0b\0", 4), "ab"},
        {std::u16string(u" \0 x", 4), "x"},
        {u"\u00a0kept\u00a0", "\u00a0kept\u00a0"},
        {u"", ""},
    };
    for (const auto& [text, expected] : collapse) {
        EXPECT_EQ(U8(mail::CollapseWhiteSpace(text)), expected) << U8(text);
    }
    // Blanks and quotes are stripped from both ends in any mixture, so quote, quote, blank, quote
    // leaves nothing. Quotes inside the text stay.
    const std::pair<std::u16string, const char*> trim[] = {
        {u" \"Name, First\"\r\n", "Name, First"},
        {u"\"\" \"", ""},
        {u"in \"side\" kept", "in \"side\" kept"},
    };
    for (const auto& [text, expected] : trim) {
        EXPECT_EQ(U8(mail::TrimSpaceAndQuotes(text)), expected) << U8(text);
    }
}

TEST(SummaryFields, UsableAddresses) {
    // A leading slash disqualifies an address even when it contains an at sign. The last row shows
    // that a domain ending in .invalid is not enough to make an address a placeholder.
    const std::pair<std::u16string, bool> cases[] = {
        {u"a@example.com", true},
        {u"", false},
        {u"no-at-sign", false},
        {u"/O=ORG/OU=EXCHANGE/CN=A@B", false},
        {u"unknown.sender@mailvane.invalid", false},
        {u"unknown@invalid", false},
        {u"unknown@localhost", false},
        {u"Unknown@unknown.invalid", true},
    };
    for (const auto& [address, usable] : cases) {
        EXPECT_EQ(mail::IsUsableAddress(address), usable) << U8(address);
    }
}

TEST(SummaryFields, DateValidity) {
    mail::SummaryRecord summary;
    // Second 60 is allowed for leap seconds, and the offset may be negative: -690 minutes is
    // -11:30.
    EXPECT_TRUE(mail::SetSummaryDate(summary, 1602, 1, 31, 23, 59, 60, -690));
    EXPECT_EQ(summary.utc_offset_minutes, -690);
    // Only the first element names its type; the list type is deduced from it and the other braces
    // convert to the same tuple.
    for (auto [year, month, day] :
         {std::tuple{1601, 12, 31}, {2020, 0, 1}, {2020, 13, 1}, {2020, 1, 0}, {2020, 1, 32}}) {
        mail::SummaryRecord bad;
        // A nonzero start value shows that a refused date resets the record: leaving it untouched
        // would make the sum below 5, and storing the arguments would make it larger still.
        bad.hour = 5;
        EXPECT_FALSE(mail::SetSummaryDate(bad, year, month, day, 1, 2, 3, 60)) << year;
        EXPECT_FALSE(bad.has_date);
        EXPECT_EQ(bad.year + bad.month + bad.day + bad.hour + bad.utc_offset_minutes, 0);
    }
}

TEST(FindHeaderBlock, FindsTheBlockAfterPreamble) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> block;
    };
    // The block keeps the line end of its last field but not the blank line after it. A byte-order
    // mark, blank lines and an mbox "From " line are skipped first; if the mbox line has no line
    // end, nothing follows it and there is no block. A name that is empty or contains a blank is
    // no field.
    const Case cases[] = {
        {"plain", "Subject: a\r\nFrom: b\r\n\r\nbody", "Subject: a\r\nFrom: b\r\n"},
        {"byte-order mark, blank lines and mbox line",
         "\xEF\xBB\xBF\r\n \t\nFrom someone Mon Jan 1 00:00:00 2024\nSubject: a\n\nbody",
         "Subject: a\n"},
        {"line of only CR ends the block", "A: 1\n B\n\r\nC: 2\n", "A: 1\n B\n"},
        {"no end of block", "A: 1\nB: 2", "A: 1\nB: 2"},
        {"mbox line without a line end", "From someone", std::nullopt},
        {"first line is no field", "Hello there\nA: 1\n", std::nullopt},
        {"blank in the field name", "X Y: 1\n", std::nullopt},
        {"empty name", ": 1\n", std::nullopt},
        {"empty text", "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The view points into c.text, which outlives it here.
        std::optional<std::string_view> block = mail::FindHeaderBlock(c.text);
        // Fatal, because the comparison below dereferences c.block.
        ASSERT_EQ(block.has_value(), c.block.has_value()) << c.name;
        if (block) {
            EXPECT_EQ(std::string(*block), *c.block) << c.name;
        }
    }
}

TEST(TransportHeaders, DecodesEncodedWords) {
    struct Case {
        const char* subject;
        const char* expected;
    };
    // White space between adjacent encoded words is dropped, even a folded line end, but blanks
    // beside plain text stay. The split character needs the bytes C3 and BC joined before the
    // charset is applied. In Q encoding an underscore is a blank. Words with an unknown encoding
    // or no end are left as written.
    const Case cases[] = {
        {"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=", "J\u00fcrgen M\u00fcller"},
        // "ü" split across two words.
        {"=?utf-8?Q?J=C3?=\r\n =?utf-8?Q?=BCrgen?=", "J\u00fcrgen"},
        {"=?utf-8?Q?word?= plain =?utf-8?Q?word?=", "word plain word"},
        {"Re: =?windows-1252?Q?=80_5?=", "Re: \u20ac 5"},
        {"=?utf-8*en?Q?with_language?=", "with language"},
        {"=?utf-8?X?unknown?= stays", "=?utf-8?X?unknown?= stays"},
        {"=?utf-8?B?open end", "=?utf-8?B?open end"},
        {"caf\xC3\xA9 raw UTF-8", "caf\u00e9 raw UTF-8"},
    };
    for (const Case& c : cases) {
        mail::SummaryRecord summary;
        ASSERT_TRUE(mail::SummarizeTransportHeaders(std::string("Subject: ") + c.subject + "\r\n",
                                                    summary));
        EXPECT_EQ(U8(summary.subject), c.expected) << c.subject;
    }
}

TEST(TransportHeaders, FirstMailboxOfTheFromList) {
    mail::SummaryRecord summary;
    // The comma inside the quotes belongs to the name and must not end the first mailbox.
    ASSERT_TRUE(mail::SummarizeTransportHeaders(
        "From: \"Doe, Jane\" <jane@example.com>, Other <other@example.com>\r\n", summary));
    EXPECT_EQ(U8(summary.sender_name), "Doe, Jane");
    EXPECT_EQ(U8(summary.sender_address), "jane@example.com");

    mail::SummaryRecord oldStyle;
    ASSERT_TRUE(mail::SummarizeTransportHeaders("From: jane@example.com (Jane Doe)\r\n", oldStyle));
    EXPECT_EQ(U8(oldStyle.sender_name), "Jane Doe");
    EXPECT_EQ(U8(oldStyle.sender_address), "jane@example.com");

    // A name and an address that begin with a slash are both cleared, yet the call reports success
    // because the header block itself was readable.
    mail::SummaryRecord slashed;
    ASSERT_TRUE(mail::SummarizeTransportHeaders("From: \"/CN=X\" </O=ORG/CN=X>\r\n", slashed));
    EXPECT_EQ(U8(slashed.sender_name), "");
    EXPECT_EQ(U8(slashed.sender_address), "");
}

}  // namespace
