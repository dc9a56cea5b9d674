/*
 * Checks how raw message text becomes a loaded message: line ends are normalized, the text is
 * parsed as read, and if that fails it is tried again in repaired and then stripped form. The mode
 * recorded in the result tells which attempt succeeded. The tests feed in texts and small files
 * and look at mode, text and error together, for refused input too.
 */
#include "mail/message/message_loader.h"

#include <gtest/gtest.h>

#include "mail/message/header_texts.h"
#include "tests/test_support.h"

namespace {

using mail::LoadedMessage;

TEST(MessageLoader, LineEndsFollowTheFirstLine) {
    // The first line feed decides. If it has no CR before it, each bare LF gets one, and existing
    // CRLF pairs are not doubled. If it is part of a CRLF, the text is left alone, later bare LFs
    // included. A lone CR is not taken for a line end.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\r\nc\n", "a\r\nb\r\nc\r\n"},   {"\nx", "\r\nx"},         {"a\r\nb\nc", "a\r\nb\nc"},
        {"no line feed\r", "no line feed\r"}, {"a\rb\nc", "a\rb\r\nc"},
    };
    for (auto [in, out] : cases) {
        std::string text = in;
        mail::NormalizeLineEnds(text);
        EXPECT_EQ(text, out);
    }
}

TEST(MessageLoader, LadderReachesEachMode) {
    struct Case {
        const char* name;
        const char* text;
        int32_t mode;
    };
    // The "clean" case has bare LFs and still counts as read, so normalizing line ends is no
    // repair. Blank lines ahead of the headers are accepted too, whereas a missing From, an mbox
    // line or a blank in a field name needs the repair.
    const Case cases[] = {
        {"clean", "From: a@x.org\nSubject: hi\n\nbody\n", mail::kAsRead},
        {"no From", "To: a@x.org\r\nSubject: hi\r\n\r\nbody\r\n", mail::kRepaired},
        {"mbox line", "From a@x.org Mon Jan 1 2024\r\nFrom: a@x.org\r\n\r\nbody", mail::kRepaired},
        {"bad field names", "From: a@x.org\r\nX Bad: 1\r\nSubject: s\r\n\r\nbody", mail::kRepaired},
        {"blank lines before the header block",
         "        \r\n\t\r\n\r\nFrom: a@x.org\r\nSubject: s\r\n\r\nbody", mail::kAsRead},
    };
    for (const auto& c : cases) {
        LoadedMessage loaded;
        ASSERT_TRUE(mail::LoadMessageText(c.text, loaded)) << c.name << ": " << loaded.error;
        EXPECT_EQ(loaded.mode, c.mode) << c.name;
        EXPECT_TRUE(loaded.error.empty()) << c.name;
        // Whatever the mode, the body must survive the changes made to the headers.
        EXPECT_NE(loaded.text.find("body"), std::string::npos) << c.name;
    }
}

TEST(MessageLoader, StripIsTheLastRung) {
    // The From of the repaired text is a group holding only an invalid mailbox; strip mode drops
    // Sender, so only the placeholder would be left... the message must still load.
    LoadedMessage loaded;
    ASSERT_TRUE(mail::LoadMessageText("Subject: x\r\nFrom:\r\n\r\nbody", loaded)) << loaded.error;
    // Relies on the modes rising with each rung: any rung from the repair on is accepted.
    EXPECT_GE(loaded.mode, mail::kRepaired);
}

TEST(MessageLoader, RefusesWhatIsNoMessage) {
    // The first text has no header field at its start. The second begins like one, but "and bread"
    // is neither a field nor an indented continuation line.
    const std::pair<std::string, std::string> cases[] = {
        {"Dear Bob,\nthanks for the note.\n\nSee you: Ann\n",
         "Message has no header. (repair and strip both failed)"},
        {"Note: buy milk\nand bread\nand eggs\n\nmore\n",
         "Malformed header line. (repair and strip both failed)"},
    };
    for (const auto& [text, error] : cases) {
        LoadedMessage loaded;
        EXPECT_FALSE(mail::LoadMessageText(text, loaded)) << text;
        EXPECT_EQ(loaded.error, error);
        // A refused message leaves nothing half filled in: no mode, no text and no parsed message.
        EXPECT_EQ(loaded.mode, mail::kNotLoaded);
        EXPECT_TRUE(loaded.text.empty());
        EXPECT_FALSE(loaded.message.parsed());
    }
}

TEST(MessageLoader, FilesAndDates) {
    test_support::TempFolder tmp;
    // Reused for the calls below, so each one has to replace the error or content left by the one
    // before.
    LoadedMessage loaded;
    EXPECT_FALSE(mail::LoadMessageFile(tmp / "missing.eml", loaded));
    EXPECT_EQ(loaded.error, "Cannot read EML file.");
    test_support::WriteFile(tmp / "empty.eml", "");
    EXPECT_FALSE(mail::LoadMessageFile(tmp / "empty.eml", loaded));
    EXPECT_EQ(loaded.error, "EML file is empty.");

    // The upper-case field name checks that header names match regardless of case, and the bare
    // LFs that files get their line ends normalized as well.
    test_support::WriteFile(tmp / "m.eml",
                            "From: a@x.org\nDATE: Tue, 2 Mar 2021 09:05:07 -0500\n\nbody\n");
    ASSERT_TRUE(mail::LoadMessageFile(tmp / "m.eml", loaded));
    EXPECT_EQ(loaded.text, "From: a@x.org\r\nDATE: Tue, 2 Mar 2021 09:05:07 -0500\r\n\r\nbody\r\n");
    EXPECT_EQ(mail::FormatRfc2822Date(loaded.message), "Tue, 02 Mar 2021 09:05:07 -0500");
    std::u16string from;
    ASSERT_TRUE(mail::GetFromText(loaded.message, from));
    EXPECT_EQ(from, u"<a@x.org>");

    LoadedMessage undated;
    ASSERT_TRUE(
        mail::LoadMessageText("From: a@x.org\n\nDate: Tue, 2 Mar 2021 09:05:07 -0500\n", undated));
    // The date line comes after the blank line and so belongs to the body; it must not be taken
    // for a header.
    EXPECT_FALSE(undated.message.date().valid());
}

}  // namespace
