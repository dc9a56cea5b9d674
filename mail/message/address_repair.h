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

// True when the value is one or more "<local@domain>" ids separated by white space.
bool IsMessageIdList(std::string_view value);

}  // namespace mail
