// Reads the summaries of the real Outlook messages of the shared corpus and compares them with
// what each message holds (its properties and the Internet headers it kept).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "mail/summaries/msg_summary_reader.h"
#include "mail/text/utf8.h"
#include "tests/mail/summaries/summary_text.h"
#include "tests/test_support.h"

namespace {

struct Expected {
    const char* subject;
    const char* senderName;
    const char* senderAddress;
    const char* date;  // "YYYY-MM-DD hh:mm:ss +hhmm" or "no date"
};

// Read off each file: the subject property (for the 8-bit ones in the file's code page,
// ISO-8859-1, which its transport headers confirm); the sender from the From field of the
// transport headers where the message has them, else from the sender properties (Exchange
// directory names are no addresses); the Date field with its offset, else the first property
// time in UTC.
const std::map<std::string, Expected> kExpected = {
    {"EmailWith2Attachments.msg",
     {"E-mail with 2 attachments", "Spelde van, CMMA (Kees)", "kees.van.spelde@achmea.nl",
      "2019-12-02 08:44:20 +0000"}},
    {"EmailWithAttachments.msg",
     {"This is the subject", "Kees", "peterpan@neverland.com", "2016-12-03 18:08:54 +0000"}},
    {"EmailWithInnerMailAndAttachments.msg", {"Outer mail", "", "", "2023-02-15 05:46:05 +0000"}},
    {"EmailWithMsgAttachment.msg",
     {"FW: Msg Attachment Test", "Daniel Triendl", "d.triendl@cp-solutions.at",
      "2025-07-22 12:15:09 +0000"}},
    {"EmailWithReactions.msg",
     {"Test read receipts", "test1", "test1@readreceipts.onmicrosoft.com",
      "2023-10-05 17:03:07 +0000"}},
    {"EmailWithSpecialCharsInSubject.msg",
     {"Un sujet bien d\u00e9fini \u00c0\u00e9roport ma\u00f1ana \u00eatre ou\u00efe "
      "\u00e9lectricit\u00e9 cos\u00ec pr\u00f3xima \u00e0 \u00d4",
      "Julie Clarebots", "Julie.Clarebots@qbere.com", "2024-03-27 09:14:48 +0000"}},
    {"EmailWithSpecialCharsInSubject_2.msg",
     {"Un sujet tr\u00e8s bien d\u00e9fini", "Julie Clarebots", "Julie.Clarebots@qbere.com",
      "2024-03-29 14:16:33 +0000"}},
    {"HtmlSampleEmail.msg",
     {"HtmlSampleEmail", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk",
      "2017-10-23 08:31:03 +0100"}},
    {"HtmlSampleEmailWithAttachment.msg",
     {"HtmlSampleEmailWithAttachment", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk",
      "2017-10-23 10:05:24 +0100"}},
    {"RtfSampleEmail.msg",
     {"RtfSampleEmail", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk", "2017-10-23 08:31:09 +0100"}},
    {"RtfSampleEmailWithAttachment.msg",
     {"RtfSampleEmailWithAttachment", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk",
      "2017-10-23 10:05:21 +0100"}},
    {"RtfWithShortRussianString.msg", {"", "", "", "2023-10-04 13:28:39 +0000"}},
    {"TxtSampleEmail.msg",
     {"TxtSampleEmail", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk", "2017-10-23 08:31:27 +0100"}},
    {"TxtSampleEmailWithAttachment.msg",
     {"TxtSampleEmailWithAttachment", "Wilson, Chris", "Chris.Wilson@leeds.gov.uk",
      "2017-10-23 10:05:23 +0100"}},
    {"sender_not_found_from_exchange.msg",
     {"TR: CHANTIER ST CHEF", "Myriam VAREME", "", "2026-03-31 08:01:56 +0000"}},
};

TEST(MsgCorpus, SummariesMatchWhatTheMessagesHold) {
    const std::filesystem::path folder = test_support::CorpusFolder() / "msg" / "samples";
    if (!std::filesystem::is_directory(folder)) {
        POSTREL_SKIP_OR_FAIL("corpus folder " << folder << " is absent");
    }
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".msg") continue;
        const std::string name = entry.path().filename().string();
        ++seen;
        std::string head = test_support::ReadFile(entry.path()).substr(0, 8);
        EXPECT_TRUE(mail::HasCompoundFileSignature(head)) << name;

        mail::SummaryRecord summary;
        bool ok = mail::ReadMsgSummary(entry.path(), summary);
        auto expected = kExpected.find(name);
        if (expected == kExpected.end()) {
            ADD_FAILURE() << name << ": no expectation; read subject \""
                          << mail::Utf16ToUtf8(summary.subject) << "\", sender \""
                          << mail::Utf16ToUtf8(summary.sender_name) << "\" <"
                          << mail::Utf16ToUtf8(summary.sender_address) << ">";
            continue;
        }
        EXPECT_TRUE(ok) << name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.subject), expected->second.subject) << name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_name), expected->second.senderName) << name;
        EXPECT_EQ(mail::Utf16ToUtf8(summary.sender_address), expected->second.senderAddress)
            << name;
        EXPECT_EQ(DateText(summary), expected->second.date) << name;
    }
    EXPECT_EQ(seen, kExpected.size()) << "corpus files and expectations differ in number";
}

}  // namespace
