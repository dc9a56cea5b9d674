#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

// One mailbox of an address header.
struct MailAddress {
    // The display name as written, with quotes, escapes and comments taken apart and blanks
    // evened out. Encoded words are left in place for the header decoder.
    std::string name;
    // The address (local part, "@", domain) without angle brackets; may be empty.
    std::string address;
};

using MailAddressList = std::vector<MailAddress>;

// Reads an address header value (From, To, Cc, ...): mailboxes separated by commas, quoted names
// that hold commas, comments, angle addresses with or without a source route, and groups, whose
// members are listed in place of the group. Lenient: never fails, keeps what it can.
MailAddressList ParseAddressList(std::string_view value);

}  // namespace mail
