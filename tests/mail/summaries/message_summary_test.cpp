/*
 * Writes small .eml files to a temporary folder, reads them with ReadMessageSummary and compares
 * subject, sender and date as UTF-8 text. One test also loads the same text through
 * LoadMessageText and GetFromText, so that both routes must agree on the sender. Others call the
 * helpers directly: ReadHeadOfFile for how much of a file is read, PickSummaryHeaders for which
 * header lines are kept. Null paths, missing files, FIFOs and text without headers must give
 * false.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mail/engine/engine.h"
#include "mail/message/message_loader.h"
#include "mail/summaries/message_summary_reader.h"
#include "mail/text/utf8.h"
#include "tests/mail/summaries/summary_text.h"
#include "tests/test_support.h"

namespace {

using test_support::TempFolder;

// One input file and what its summary must hold. The expected texts are UTF-8, an empty string
// stands for a field the reader leaves empty, and found is the expected return value.
struct Expected {
    const char* name;
    std::string file;
    bool found;
    const char* subject;
    const char* senderName;
    const char* senderAddress;
    const char* date;  // "YYYY-MM-DD hh:mm:ss +hhmm" or "no date"
};

TEST(MessageSummary, ReadsTheHeadOfEmlFiles) {
    // A file counts as a message once it has a header field, even if no summary field is among
    // them: "X-Mailer" alone gives true with empty texts. A Date in 1601 reads as "no date". The
    // literal "Gr...\x9F" is split before "e aus Berlin" because a hex escape would otherwise take
    // in the "e" as another digit.
    const Expected cases[] = {
        {"bom, blank lines and mbox separator",
         "\xEF\xBB\xBF\r\n\r\nFrom ann@x.org Mon Jan  1 00:00:00 2024\r\nFrom: Ann <ann@x.org>\r\n"
         "Subject: Hello\r\nDate: Tue, 2 Mar 2021 09:05:07 -0500\r\n\r\nbody",
         true, "Hello", "Ann", "ann@x.org", "2021-03-02 09:05:07 -0500"},
        {"encoded words and folding",
         "From: =?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <j@x.de>\n"
         "Subject: =?utf-8?Q?Gr=C3=BC=C3=9Fe?= aus\n\t  Berlin\n\nbody\n",
         true,
         "Gr\xC3\xBC\xC3\x9F"
         "e aus Berlin",
         "J\xC3\xBCrgen M\xC3\xBCller", "j@x.de", "no date"},
        {"group and placeholder sender",
         "From: Team: <unknown.sender@mailvane.invalid>;\nSubject: x\nDate: 1 Jan 1601 00:00 "
         "+0000\n\n",
         true, "x", "", "", "no date"},
        {"directory names are not shown",
         "From: /O=EXCHANGE/CN=ANN </O=EXCHANGE/CN=ANN>\nSubject: y\n\n", true, "y", "", "",
         "no date"},
        {"damaged header block",
         "From: Bob bob at example dot com\nX Broken line\nSubject: Still here\n\nbody", true,
         "Still here", "Bob bob at example dot com", "", "no date"},
        {"blanks before the colon",
         "From : Ann <ann@x.org>\r\nSubject     : Saying Hello\r\n"
         "Date\t: Fri, 21 Nov 1997 09:55:06 -0600\r\n\r\nbody",
         true, "Saying Hello", "Ann", "ann@x.org", "1997-11-21 09:55:06 -0600"},
        {"folding after a line of white space",
         "From: ann@x.org\r\nSubject: Re: TEST\r\n \r\n =?UTF-8?B?44OG44K544OI44OG44K544OI?=\r\n"
         "\r\nbody",
         true, "Re: TEST \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88",
         "", "ann@x.org", "no date"},
        {"blanks before the colon in the body after a line of blanks",
         "From: ann@x.org\r\n   \r\nSubject   : Total 5\r\n\r\nmore", true, "", "", "ann@x.org",
         "no date"},
        {"two senders without a comma", "From: Ann <ann@x.org> Bob <bob@x.org>\nSubject: z\n\n",
         true, "z", "Ann", "ann@x.org", "no date"},
        {"no summary field at all", "X-Mailer: something\n\nbody\n", true, "", "", "", "no date"},
        {"not a message", "Dear Bob,\nhow are you?\n", false, "", "", "", "no date"},
        {"empty file", "", false, "", "", "", "no date"},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        auto path = tmp / "m.eml";
        test_support::WriteFile(path, c.file);
        MessageSummary summary;
        // Preset so that the rows expecting an empty subject, including those that return false,
        // prove the reader clears what the caller passed in.
        summary.subject = u"stale";
        EXPECT_EQ(ReadMessageSummary(path.c_str(), summary), c.found) << c.name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.subject), c.subject) << c.name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_name), c.senderName) << c.name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_address), c.senderAddress) << c.name;
        EXPECT_EQ(DateText(summary), c.date) << c.name;
    }
    MessageSummary summary;
    EXPECT_FALSE(ReadMessageSummary(nullptr, summary));
    EXPECT_FALSE(ReadMessageSummary((tmp / "missing.eml").c_str(), summary));
}

// The file list and the page's From row read one sender, also when the page's message needs
// repair (the broken line) and the file list's small header text does not.
TEST(MessageSummary, FileListAndPageReadOneSender) {
    // Each pair is the raw From value and the one text that both routes must show for it.
    const std::pair<const char*, const char*> cases[] = {
        {"Jane Doe jane@example . org", "Jane Doe <jane@example.org>"},
        {"Team: jane@example.org; (the team)", "<jane@example.org>"},
        {"jane @ example . org (Jane)", "Jane <jane@example.org>"},
        {"\"Doe, Jane\" <jane@example.org>", "Doe, Jane <jane@example.org>"},
        {"=?iso-8859-1?Q?J\xF6rg?= <jane@example.org>", "J\xC3\xB6rg <jane@example.org>"},
        {"=?ISO-8859-1?Q?J=F6rg M=FCller?= <jane@example.org>",
         "J\xC3\xB6rg M\xC3\xBCller <jane@example.org>"},
        {"=?utf-8?Q?J=C3=B6rg?= joerg", "J\xC3\xB6rg joerg"},
    };
    TempFolder tmp;
    for (auto [from, shown] : cases) {
        const std::string text =
            std::string("From: ") + from + "\nX Broken line\nSubject: s\n\nbody\n";
        auto path = tmp / "m.eml";
        test_support::WriteFile(path, text);
        MessageSummary summary;
        ASSERT_TRUE(ReadMessageSummary(path.c_str(), summary)) << from;
        std::string listed = mail::Utf16ToUtf8(summary.sender_name);
        if (!summary.sender_address.empty())
            listed +=
                (listed.empty() ? "<" : " <") + mail::Utf16ToUtf8(summary.sender_address) + ">";
        mail::LoadedMessage loaded;
        ASSERT_TRUE(mail::LoadMessageText(text, loaded)) << from;
        std::u16string page;
        ASSERT_TRUE(mail::GetFromText(loaded.message, page));
        EXPECT_EQ(mail::Utf16ToUtf8(page), shown) << from;
        EXPECT_EQ(listed, shown) << from;
    }
}

TEST(MessageSummary, ReadsOnlyTheHead) {
    TempFolder tmp;
    // Over 1 MiB of header lines with no empty line, so the end of the header never stops the
    // read. The size limit must: at least 512 KiB come back, with less than 16384 bytes beyond it.
    std::string huge = "From: a@x.org\r\n";
    while (huge.size() < 1024 * 1024)
        huge += "X-Filler: 0123456789012345678901234567890123456789\r\n";
    test_support::WriteFile(tmp / "big.eml", huge);
    std::string head;
    ASSERT_TRUE(mail::ReadHeadOfFile(tmp / "big.eml", head));
    EXPECT_GE(head.size(), 512u * 1024);
    EXPECT_LT(head.size(), 512u * 1024 + 16384);

    // Here the empty line lies in the first 16384 bytes, so one block of that size is enough out
    // of 100015 bytes. The head passed in still holds the big file's text, so the exact size also
    // shows that it is replaced.
    test_support::WriteFile(tmp / "small.eml", "From: a@x.org\n\n" + std::string(100000, 'b'));
    ASSERT_TRUE(mail::ReadHeadOfFile(tmp / "small.eml", head));
    EXPECT_EQ(head.size(), 16384u);
}

TEST(MessageSummary, ReadsAFromFullOfUnclosedWordsInLinearTime) {
    std::string brokenWords;
    // Each word opens like an encoded word but no "?=" ever closes it. Searching to the end of the
    // text from each of the 60000 openings would take quadratic time. At 7 bytes a word the field
    // is 420000 bytes, which stays under the 512 KiB head, so the address and Subject are still
    // read.
    for (int i = 0; i < 60000; ++i) brokenWords += "=?a?b? ";
    TempFolder tmp;
    test_support::WriteFile(tmp / "m.eml",
                            "From: " + brokenWords + "<ann@x.org>\r\nSubject: s\r\n\r\nbody\r\n");
    MessageSummary summary;
    ASSERT_TRUE(ReadMessageSummary((tmp / "m.eml").c_str(), summary));
    EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_address), "ann@x.org");
    // Unclosed words stay as plain text; just the blank before the address is dropped.
    EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_name),
              brokenWords.substr(0, brokenWords.size() - 1));
}

TEST(MessageSummary, AFifoIsNoMessage) {
    TempFolder tmp;
    const auto fifo = tmp / "x.eml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer opens it, so this is set up before
    // the first call that could hang.
    test_support::FifoRescue rescue(fifo);
    std::string head;
    EXPECT_FALSE(mail::ReadHeadOfFile(fifo, head));
    MessageSummary summary;
    EXPECT_FALSE(ReadMessageSummary(fifo.c_str(), summary));
}

TEST(MessageSummary, PicksOnlyTheFieldsItNeeds) {
    // The first line continues no field and is dropped, as are Received and X-Other together with
    // their continuation lines. Both Subject fields stay, in file order, and an empty line closes
    // the block.
    auto picked = mail::PickSummaryHeaders(
        " stray continuation\r\nReceived: by x\r\n  continued\r\nFrom: A\r\n <a@x.org>\r\n"
        "Subject: one\r\n two\r\nSubject: second\r\nX-Other: z\r\n  more\r\n");
    EXPECT_EQ(picked.text,
              "From: A\r\n <a@x.org>\r\nSubject: one\r\n two\r\nSubject: second\r\n\r\n");
    // Raw values lose the line breaks but keep the blanks, so " one" and " two" join to " one
    // two". The first Subject wins over "second".
    EXPECT_EQ(picked.rawSubject, " one two");
    EXPECT_EQ(picked.rawFrom, " A <a@x.org>");
}

}  // namespace
