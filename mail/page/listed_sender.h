#pragma once

#include <string>
#include <string_view>

namespace mail {

// The sender as the file list reads it from the header block at the start of a message text,
// formatted as the page shows addresses ("Name <address>", "Name", "<address>"); empty when the
// file list finds none. The page shows it when its own reading of the From field is empty.
std::string ListedSenderText(std::string_view messageText);

}  // namespace mail
