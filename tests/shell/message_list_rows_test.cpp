// The two text lines of a message row, and the facts read from real message files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/message_list_rows.h"
#include "tests/test_support.h"

namespace {

using shell::BuildRowLines;
using shell::MailRow;

// Fills only the fields that the row lines are tested on; the rest of the row keeps its defaults.
MailRow Row(bool loaded, bool parsed, std::u16string subject, std::u16string sender) {
    MailRow row;
    row.loaded = loaded;
    row.parsed = parsed;
    row.subject = std::move(subject);
    row.sender = std::move(sender);
    return row;
}

TEST(MessageRowLines, FollowWhatTheWorkerFound) {
    struct Case {
        const char* what;
        MailRow row;
        std::u16string title;
        std::u16string detail;
        bool noSubject;
    };
    // The file name serves as title until a message has been read and parsed, so the first case
    // ignores its subject and sender. noSubject is set only for a parsed message with no subject,
    // and its title then stays empty. The detail joins sender and file name, or holds the file
    // name alone when there is no sender.
    const Case cases[] = {
        {"not read yet", Row(false, false, u"S", u"Ann"), u"a.eml", u"", false},
        {"read with subject and sender", Row(true, true, u"Hello", u"Ann"), u"Hello",
         u"Ann \u00B7 a.eml", false},
        {"read without subject", Row(true, true, u"", u"Ann"), u"", u"Ann \u00B7 a.eml", true},
        {"read without sender", Row(true, true, u"Hello", u""), u"Hello", u"a.eml", false},
        {"unreadable, no sender", Row(true, false, u"", u""), u"a.eml", u"a.eml", false},
        {"unreadable with sender", Row(true, false, u"", u"Bob"), u"a.eml", u"Bob \u00B7 a.eml",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const shell::RowLines lines = BuildRowLines(c.row, u"a.eml");
        EXPECT_EQ(lines.title, c.title);
        EXPECT_EQ(lines.detail, c.detail);
        EXPECT_EQ(lines.noSubject, c.noSubject);
    }
}

TEST(DisplayName, ANameThatIsNoUtf8ShowsItsBadBytesReplaced) {
    // Only the last path component counts, so the bad byte in the folder name leaves no mark. Each
    // of the two bad bytes in the file name becomes its own replacement character.
    EXPECT_EQ(shell::DisplayNameOf("/a/b\xff/bytes \xff\xfe.eml"), u"bytes \uFFFD\uFFFD.eml");
}

TEST(MessageFacts, ReadFromCorpusMessagesAndMissingFiles) {
    const std::filesystem::path corpus = POSTREL_CORPUS_DIR "/eml/parser-suite-thirdparty";
    if (!std::filesystem::is_directory(corpus)) POSTREL_SKIP_OR_FAIL("no corpus at " << corpus);
    int parsed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".eml") continue;
        const shell::MessageFacts facts = shell::ReadMessageFacts(entry.path());
        // The size is expected for every message file, whether or not it parsed.
        EXPECT_TRUE(facts.hasSize) << entry.path();
        EXPECT_EQ(facts.size, std::filesystem::file_size(entry.path()));
        if (facts.parsed) ++parsed;
    }
    // Without this check the loop would also pass if the folder held no messages or if none of
    // them could be parsed.
    EXPECT_GT(parsed, 0);

    // A missing file must come back as facts with both flags off; an exception here would fail the
    // test.
    const shell::MessageFacts missing = shell::ReadMessageFacts("/nonexistent/x.eml");
    EXPECT_FALSE(missing.parsed);
    EXPECT_FALSE(missing.hasSize);
    EXPECT_EQ(shell::DisplayNameOf("/a/b/c.eml"), u"c.eml");
}

}  // namespace
