#include "mail/message/address_list.h"

#include <gtest/gtest.h>

namespace {

using mail::MailAddress;

struct Case {
    const char* value;
    std::vector<std::pair<std::string, std::string>> mailboxes;  // name, address
};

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

}  // namespace
