/*
 * Feeds address header values to ParseAddressList and compares the resulting name and address
 * pairs, in order. The tables cover common forms, comments and loose spacing, and mailboxes
 * without commas; a last test gives the parser a very long broken value. Encoded words are
 * expected back undecoded, so decoding is left to whoever uses the names.
 */
#include "mail/message/address_list.h"

#include <gtest/gtest.h>

namespace {

using mail::MailAddress;

struct Case {
    const char* value;
    // An empty name means that only an address was given; an empty address means that the text
    // held none, as with "Mailer Daemon". An empty list means no mailbox at all.
    std::vector<std::pair<std::string, std::string>> mailboxes;  // name, address
};

// Commas split mailboxes only outside quotes and encoded words: "Smith, Ann" in quotes and
// =?utf-8?Q?Doe, John?= each stay one name. A quote inside an encoded word opens no quoted string.
// Group names and source routes are dropped, and folded lines become single blanks. An
// unterminated quote takes the rest of the value as name, so its address is not recognized.
TEST(AddressList, ReadsRealWorldForms) {
    const Case cases[] = {
        {"ann@example.com", {{"", "ann@example.com"}}},
        {"Ann Smith <ann@example.com>", {{"Ann Smith", "ann@example.com"}}},
        {"\"Smith, Ann\" <ann@example.com>, bob@example.org",
         {{"Smith, Ann", "ann@example.com"}, {"", "bob@example.org"}}},
        {"\"Ann \\\"The Boss\\\" Smith\" <ann@x.org>", {{"Ann \"The Boss\" Smith", "ann@x.org"}}},
        {"ann@example.com (Ann Smith)", {{"Ann Smith", "ann@example.com"}}},
        {"Ann (work) Smith <ann@x.org>", {{"Ann Smith", "ann@x.org"}}},
        {"<ann@example.com>", {{"", "ann@example.com"}}},
        {"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <j@x.de>",
         {{"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=", "j@x.de"}}},
        {"=?utf-8?Q?Doe,_John?= <john@x.org>", {{"=?utf-8?Q?Doe,_John?=", "john@x.org"}}},
        {"=?utf-8?Q?a\"b?= <ab@x.org>", {{"=?utf-8?Q?a\"b?=", "ab@x.org"}}},
        {"=?utf-8?Q?Doe, John?= <john@x.org>", {{"=?utf-8?Q?Doe, John?=", "john@x.org"}}},
        {"Team: ann@x.org, Bob <bob@x.org>;, carol@y.org",
         {{"", "ann@x.org"}, {"Bob", "bob@x.org"}, {"", "carol@y.org"}}},
        {"undisclosed-recipients:;", {}},
        {"<@relay.example:ann@example.com>", {{"", "ann@example.com"}}},
        {"Ann\r\n Smith\r\n\t<ann@example.com>", {{"Ann Smith", "ann@example.com"}}},
        {"Mailer Daemon", {{"Mailer Daemon", ""}}},
        {"", {}},
        {" , ,", {}},
        {"\"unterminated <ann@x.org>", {{"unterminated <ann@x.org>", ""}}},
    };
    for (const auto& c : cases) {
        auto list = mail::ParseAddressList(c.value);
        std::vector<std::pair<std::string, std::string>> got;
        for (const MailAddress& m : list) got.emplace_back(m.name, m.address);
        EXPECT_EQ(got, c.mailboxes) << c.value;
    }
}

TEST(AddressList, ReadsCommentsAndObsoleteSpacingAsTheStandardDoes) {
    const Case cases[] = {
        {"Team: ann@x.org; (the team)", {{"", "ann@x.org"}}},
        {"undisclosed-recipients:; (none)", {}},
        {"(only a comment)", {}},
        {"jane@example . org", {{"", "jane@example.org"}}},
        {"jane @ example . org (Jane)", {{"Jane", "jane@example.org"}}},
        {"Jane Doe jane @example. org", {{"Jane Doe", "jane@example.org"}}},
        {"J. Doe j@x.org", {{"J. Doe", "j@x.org"}}},
        {"jane@example (work) . org", {{"work", "jane@example.org"}}},
        {"<jane @ example . org>", {{"", "jane@example.org"}}},
        {"a@x.org; b@y.org", {{"", "a@x.org"}, {"", "b@y.org"}}},
    };
    for (const auto& c : cases) {
        auto list = mail::ParseAddressList(c.value);
        std::vector<std::pair<std::string, std::string>> got;
        for (const MailAddress& m : list) got.emplace_back(m.name, m.address);
        EXPECT_EQ(got, c.mailboxes) << c.value;
    }
}

// Mailboxes written one after the other without a comma stay apart: the first one is the
// sender, not a name merged from all of them.
TEST(AddressList, MailboxesWithoutACommaBetweenThem) {
    const Case cases[] = {
        {"Ann <ann@x.org> Bob <bob@x.org>", {{"Ann", "ann@x.org"}, {"Bob", "bob@x.org"}}},
        {"\"Doe, Ann\" <ann@x.org> \"Bob\" <bob@x.org>",
         {{"Doe, Ann", "ann@x.org"}, {"Bob", "bob@x.org"}}},
        {"<ann@x.org><bob@x.org>", {{"", "ann@x.org"}, {"", "bob@x.org"}}},
        {"ann@x.org bob@x.org", {{"", "ann@x.org"}, {"", "bob@x.org"}}},
        {"Ann ann@x.org Bob bob @ x . org", {{"Ann", "ann@x.org"}, {"Bob", "bob@x.org"}}},
        {"ann@x.org Ann", {{"Ann", "ann@x.org"}}},
        {"<ann@x.org> Ann", {{"Ann", "ann@x.org"}}},
    };
    for (const auto& c : cases) {
        auto list = mail::ParseAddressList(c.value);
        std::vector<std::pair<std::string, std::string>> got;
        for (const MailAddress& m : list) got.emplace_back(m.name, m.address);
        EXPECT_EQ(got, c.mailboxes) << c.value;
    }
}

TEST(AddressList, ManyBrokenEncodedWordsFormOneName) {
    // No opener may look for its closing "?=" beyond the blank that ends it.
    std::string value;
    // Each round adds an opener that is never closed. A search from each of the 100000 openers to
    // the end of the 700000 characters would take quadratic time and make this test crawl.
    for (int i = 0; i < 100000; ++i) value += "=?a?b? ";
    value += "<ann@x.org>";
    const auto list = mail::ParseAddressList(value);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].address, "ann@x.org");
    EXPECT_EQ(list[0].name, value.substr(0, value.size() - 12));
}

}  // namespace
