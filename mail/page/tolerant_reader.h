#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

// What can be shown of a message that the MIME reader refused, all texts UTF-8.
struct RecoveredMessage {
    std::string from;     // decoded text of the first From field
    std::string to;       // decoded text of the first To field
    std::string cc;       // decoded text of the first Cc field
    std::string subject;  // decoded text of the first Subject field
    std::string date;     // the first Date field as written, not parsed
    std::string bodyHtml;
    std::vector<std::string> attachmentNames;  // in the order the walk met them
};

// Takes the raw message text apart by hand: the five header values, the attachment names, and
// as body the first HTML part as it is (not sanitised), else the first plain-text part, else the
// raw body, the last two escaped in a pre-formatted block. False only for an empty text.
bool ReadMessageTolerant(std::string_view text, RecoveredMessage& record);

}  // namespace mail
