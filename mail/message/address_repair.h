#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

// Rebuilding of address and message-id fields for the repair pass.

struct RepairedAddressList {
    std::string value;  // "Name <addr>, <addr>", or "" when no item was left
    bool foundValidAddress = false;
};

// Rebuilds an address field value so that every mailbox carries a valid address: an unusable
// address moves into the display name and the placeholder address takes its place.
RepairedAddressList RepairAddressList(std::string_view value);

// The items of an address field, split at "," and ";" outside quotes and angle brackets.
std::vector<std::string> SplitAddressList(std::string_view value);

// A plain address: 1-320 bytes of letters, digits and "!#$%&'*+-./=?^_`{|}~" with exactly one
// "@" that is neither first nor last.
bool IsAddrSpec(std::string_view address);

// A display name as the repaired header writes it: unquoted when it is plain ASCII, an existing
// encoded word kept, anything else one UTF-8 encoded word.
std::string FormatDisplayName(std::string_view name);

// True when the value is one or more "<local@domain>" ids separated by white space.
bool IsMessageIdList(std::string_view value);

}  // namespace mail
