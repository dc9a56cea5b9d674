/*
 * Parses messages strictly and checks the header values, error texts and dates that come out.
 * Addresses and dates are interpreted, while the subject stays in its encoded form. Input that
 * cannot be accepted must leave the message empty, with an error text that tells the causes apart.
 * The date tests use the free functions directly and show that the UTC time and the sender's
 * offset are kept together, so the local time as written can be worked out again.
 */
#include "mail/message/mime_message.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

TEST(MimeMessage, ReadsRawHeaders) {
    mail::MimeMessage message;
    std::string error;
    // The remaining checks read parsed values, so a failure here ends the test at once and prints
    // the parser's own error.
    ASSERT_TRUE(
        message.Parse("From: \"Doe, Jane\" <jane@example.com>\r\n"
                      "To: a@example.com, B <b@example.com>\r\n"
                      "Cc: c@example.com\r\n"
                      "Subject: =?utf-8?B?SsO8cmdlbg==?=\r\n =?utf-8?B?IE3DvGxsZXI=?=\r\n"
                      "Date: Tue, 2 Mar 2021 09:05:07 -0500\r\n"
                      "\r\n"
                      "Body\r\n",
                      error))
        << error;
    ASSERT_EQ(message.from().size(), 1u);
    // The comma inside the quotes must not split the mailbox in two, and the quotes are not part
    // of the name.
    EXPECT_EQ(message.from()[0].name, "Doe, Jane");
    EXPECT_EQ(message.to().size(), 2u);
    EXPECT_EQ(message.cc().size(), 1u);
    // Sender stays empty when the field is absent; it is not filled in from From.
    EXPECT_TRUE(message.sender().empty());
    // Unfolding leaves one space between the two encoded words, and neither is decoded at this
    // level.
    EXPECT_EQ(message.subject(), "=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=");
    ASSERT_TRUE(message.date().valid());
    EXPECT_EQ(message.date().offsetSeconds, -5 * 3600);
    // The offset is subtracted to reach UTC: 09:05:07 at -0500 is 14:05:07.
    EXPECT_EQ(boost::posix_time::to_simple_string(message.date().utc), "2021-Mar-02 14:05:07");
    // Together with the null check below, this proves that the lower-case name finds the Subject
    // field.
    ASSERT_NE(message.header("X-Missing"), message.header("subject"));
    EXPECT_EQ(message.header("X-Missing"), nullptr);
}

TEST(MimeMessage, RefusesWhatTheRepairMends) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Three different errors are expected: no header at all, a line that is no field, and
    // well-formed fields without an author address.
    const Case cases[] = {
        {"plain text", "Just some words\r\nand more words\r\n", "Message has no header."},
        {"starts with a blank line", "\r\nFrom: a@b.org\r\n\r\nx", "Message has no header."},
        {"mbox separator", "From a@b.org Mon Jan 1 00:00:00 2024\r\nFrom: a@b.org\r\n\r\nx",
         "Malformed header line."},
        {"blank in a field name", "From: a@b.org\r\nX Bad: y\r\n\r\nx", "Malformed header line."},
        {"no From", "To: a@b.org\r\nSubject: x\r\n\r\nbody", "No author address."},
        {"From without address", "From: Mailer Daemon\r\n\r\nbody", "No author address."},
    };
    for (const auto& c : cases) {
        mail::MimeMessage message;
        std::string error;
        EXPECT_FALSE(message.Parse(c.text, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // A failed parse must not leave fields behind, even where the header lines were readable,
        // as in the case without From.
        EXPECT_FALSE(message.parsed()) << c.name;
        EXPECT_TRUE(message.headers().empty()) << c.name;
    }
}

TEST(MimeMessage, DatesKeepTheSendersOffset) {
    // Offsets are in seconds, so +0530 gives 5 * 3600 + 1800 = 19800. Three digits are read as one
    // hour digit and two minute digits, so -600 is six hours. Zone names, missing seconds and a
    // trailing comment are accepted too.
    const std::tuple<const char*, bool, int32_t> cases[] = {
        {"Tue, 02 Mar 2021 09:05:07 +0530", true, 5 * 3600 + 1800},
        {"2 Mar 2021 09:05:07 GMT", true, 0},
        {"Tue, 2 Mar 2021 09:05 PST", true, -8 * 3600},
        {"Tue, 2 Mar 2021 09:05:07 -600", true, -6 * 3600},
        {"Tue, 2 Mar 2021 09:05:07 +530 (IST)", true, 5 * 3600 + 1800},
        {"not a date at all", false, 0},
        {"", false, 0},
    };
    for (auto [text, valid, offset] : cases) {
        mail::MessageDate date = mail::ParseMessageDate(text);
        EXPECT_EQ(date.valid(), valid) << text;
        // An offset has no meaning for an invalid date, so it is compared only for valid ones.
        if (valid) {
            EXPECT_EQ(date.offsetSeconds, offset) << text;
        }
    }
}

TEST(MimeMessage, SenderLocalTimeIsTheTimeAsWritten) {
    // In UTC this moment is 01:00:05 on 1 January 2023, so a result that skipped the offset would
    // be wrong in year, month, day and hour.
    auto local = mail::ToSenderLocalTime(mail::ParseMessageDate("Sat, 31 Dec 2022 23:30:05 -0130"));
    ASSERT_TRUE(local);
    // Weekday 6 is the Saturday named in the text.
    EXPECT_EQ(std::tie(local->year, local->month, local->day, local->weekday),
              std::make_tuple(2022, 12, 31, 6));
    EXPECT_EQ(std::tie(local->hour, local->minute, local->second), std::make_tuple(23, 30, 5));
    EXPECT_FALSE(mail::ToSenderLocalTime(mail::ParseMessageDate("not a date")));
}

}  // namespace
