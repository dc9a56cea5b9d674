/*
 * Checks the texts shown for a message's addresses, dates and subject, starting from raw header
 * values. Addresses and dates are parsed and formatted again in one go, so a case covers both
 * steps, and the subject test runs on a whole parsed message.
 */
#include "mail/message/header_texts.h"

#include <gtest/gtest.h>

#include "mail/message/mime_message.h"

namespace {

using mail::FormatAddressList;
using mail::ParseAddressList;

TEST(HeaderTexts, AddressesAsShown) {
    // Blanks between adjacent encoded words are dropped, so the one between the first two names
    // comes from inside the second word. An unfinished encoded word stays as written. Placeholder
    // addresses vanish, leaving the name if there is one, and a group is shown as its members
    // without the group's name.
    const std::pair<const char*, const char*> cases[] = {
        {"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <j@x.de>",
         "J\xC3\xBCrgen M\xC3\xBCller <j@x.de>"},
        {"\"Doe, Jane\" <jane@example.com>", "Doe, Jane <jane@example.com>"},
        {"=?iso-8859-1?Q?Andr=E9?= <andre@example.fr>", "Andr\xC3\xA9 <andre@example.fr>"},
        {"=?utf-8?B?broken <b@x.org>", "=?utf-8?B?broken <b@x.org>"},
        {"<unknown.sender@mailvane.invalid>", ""},
        {"Someone <unknown.sender@mailvane.invalid>", "Someone"},
        {"a@x.org, <unknown@invalid>, b@y.org", "<a@x.org>, <b@y.org>"},
        {"Team: ann@x.org, bob@x.org;", "<ann@x.org>, <bob@x.org>"},
        {"Ren\xE9 <rene@example.fr>", "Ren\xC3\xA9 <rene@example.fr>"},
        {"", ""},
    };
    for (auto [value, shown] : cases) {
        EXPECT_EQ(FormatAddressList(ParseAddressList(value)), shown) << value;
    }
}

TEST(HeaderTexts, DatesInTheSendersZone) {
    // The time is not converted to another zone. A missing weekday is worked out from the date,
    // and the sign of -0030 must survive although its hour part is zero.
    const std::pair<const char*, const char*> cases[] = {
        {"Tue, 2 Mar 2021 09:05:07 -0500", "Tue, 02 Mar 2021 09:05:07 -0500"},
        {"Sun, 31 Dec 2023 23:30:00 +0530", "Sun, 31 Dec 2023 23:30:00 +0530"},
        {"1 Jan 2024 00:00:00 GMT", "Mon, 01 Jan 2024 00:00:00 +0000"},
        {"1 Jan 2024 00:00:00 -0030", "Mon, 01 Jan 2024 00:00:00 -0030"},
        {"garbage", ""},
    };
    for (auto [value, shown] : cases) {
        EXPECT_EQ(mail::FormatRfc2822Date(mail::ParseMessageDate(value)), shown) << value;
    }
}

TEST(HeaderTexts, SubjectOfAMessage) {
    mail::MimeMessage message;
    std::string error;
    ASSERT_TRUE(
        message.Parse("From: a@b.org\r\nSubject: =?ISO-8859-1?Q?R=E9union?= du\r\n"
                      " =?utf-8?B?5pel5pys?=\r\n\r\nbody",
                      error))
        << error;
    // Unfolding removes the line break but keeps the blank after "du", because that blank
    // separates plain text from an encoded word.
    EXPECT_EQ(mail::DecodedSubject(message), "R\xC3\xA9union du \xE6\x97\xA5\xE6\x9C\xAC");
    // The message has no Date header, which gives an empty text and not an error.
    EXPECT_EQ(mail::FormatRfc2822Date(message), "");
}

}  // namespace
