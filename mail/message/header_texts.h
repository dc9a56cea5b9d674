#pragma once

#include <string>
#include <string_view>

#include "mail/message/address_list.h"

namespace mail {

class MimeMessage;
struct MessageDate;

// Addresses that stand for a missing sender. The repair pass writes the first; the other two are
// forms other mailers use. None of them is ever shown.
inline constexpr std::string_view kUnknownSenderAddress = "unknown.sender@mailvane.invalid";
inline constexpr std::string_view kLocalInvalidAddress = "unknown@invalid";
inline constexpr std::string_view kUnknownLocalAddress = "unknown@localhost";

// True when the two bytes "=?" occur in the text.
bool HasEncodedWord(std::string_view text);

// The text with its encoded words decoded, as UTF-8; a text that cannot be decoded stays as it is.
std::string DecodeEncodedWords(std::string_view text);

// True for one of the three placeholder addresses (exact comparison).
bool IsPlaceholderAddress(std::string_view address);

// The display texts of the mailboxes, empty ones left out, joined with ", ".
std::string FormatAddressList(const MailAddressList& list);
// "Tue, 02 Mar 2021 09:05:07 -0500" in the sender's own offset; "" without a usable date.
std::string FormatRfc2822Date(const MessageDate& date);
std::string FormatRfc2822Date(const MimeMessage& message);
// The subject as UTF-8 display text.
std::string DecodedSubject(const MimeMessage& message);

}  // namespace mail
