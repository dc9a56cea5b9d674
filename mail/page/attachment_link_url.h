#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// Placeholder links that name one attachment of one message inside a rendered PDF:
// "https://att-" token ".invalid/" message "/" attachment. The ".invalid" domain never
// resolves, and the token ties the link to one conversion.

// 32 lower-case hexadecimal digits from the strong random source; empty when it fails.
std::string MakeLinkToken();

std::string MakeAttachmentLinkUrl(std::string_view linkToken, int32_t messageNumber,
                                  int32_t attachmentNumber);

enum class AttachmentLinkKind {
    kNotAttachmentLink,  // some other address
    kValid,              // ours: the numbers are set
    kMalformed,          // ours, but the path does not hold two numbers
    kForeign,            // an attachment link of another conversion
};

// Reads an address back. Both numbers are -1 unless the link is valid. Scheme, host and token
// are compared without regard to ASCII case; one trailing slash is allowed.
AttachmentLinkKind ClassifyAttachmentLink(std::string_view address, std::string_view linkToken,
                                          int32_t& messageNumber, int32_t& attachmentNumber);

}  // namespace mail
