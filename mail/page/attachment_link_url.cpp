/*
 * Makes the placeholder links for attachments and reads them back. MakeLinkToken supplies the
 * token, MakeAttachmentLinkUrl writes it into the host with the two numbers as the path, and
 * ClassifyAttachmentLink checks host, token and path in that order. Writer and reader must agree
 * on the prefix, the domain and the path, so a change to one needs the same change to the other.
 */
#include "mail/page/attachment_link_url.h"

#include <cstdio>

#include "mail/text/text_helpers.h"
#include "platform/secure_random.h"

namespace mail {
namespace {

constexpr std::string_view kInvalidDomain = ".invalid";

// 1 to 9 ASCII digits.
bool ReadLinkNumber(std::string_view digits, int32_t& number) {
    // Nine digits give at most 999,999,999, which fits int32_t, so the sum below cannot overflow.
    // A sign is refused and leading zeros are accepted: "007" reads as 7.
    if (digits.empty() || digits.size() > 9) return false;
    int32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}

}  // namespace

std::string MakeLinkToken() {
    uint32_t values[4];
    if (!platform::FillSecureRandom(values, sizeof values)) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    token.reserve(32);
    for (uint32_t value : values) {
        for (int digit = 0; digit < 8; ++digit) {
            // Takes the lowest four bits first, so the value 1 is written "10000000". Four values
            // of eight digits make up the 32 characters.
            token.push_back(kDigits[value & 0xF]);
            value >>= 4;
        }
    }
    return token;
}

std::string MakeAttachmentLinkUrl(std::string_view linkToken, int32_t messageNumber,
                                  int32_t attachmentNumber) {
    // Two slashes, two numbers of up to 11 characters each and the final zero need 25 bytes.
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "/%d/%d", static_cast<int>(messageNumber),
                  static_cast<int>(attachmentNumber));
    return "https://att-" + std::string(linkToken) + std::string(kInvalidDomain) + numbers;
}

AttachmentLinkKind ClassifyAttachmentLink(std::string_view address, std::string_view linkToken,
                                          int32_t& messageNumber, int32_t& attachmentNumber) {
    messageNumber = -1;
    attachmentNumber = -1;
    size_t hostStart;
    if (StartsWithNoCase(address, "https://att-")) {
        // The length of the matched prefix, where the token begins.
        hostStart = 12;
    } else if (StartsWithNoCase(address, "http://att-")) {
        hostStart = 11;
    } else {
        return AttachmentLinkKind::kNotAttachmentLink;
    }
    const size_t slash = address.find('/', hostStart);
    const size_t hostEnd = slash == std::string_view::npos ? address.size() : slash;
    const std::string_view host = address.substr(hostStart, hostEnd - hostStart);
    // The equals sign demands at least one token character before the domain.
    if (host.size() <= kInvalidDomain.size() ||
        !EqualsNoCase(host.substr(host.size() - kInvalidDomain.size()), kInvalidDomain)) {
        return AttachmentLinkKind::kNotAttachmentLink;
    }
    const std::string_view token = host.substr(0, host.size() - kInvalidDomain.size());
    // Without a token of our own no link can be ours, so every link of this shape counts as
    // foreign.
    if (linkToken.empty() || !EqualsNoCase(token, linkToken)) {
        return AttachmentLinkKind::kForeign;
    }

    size_t end = address.size();
    // Drops one trailing slash, but not the slash that is the whole path.
    if (end - hostEnd >= 2 && address[end - 1] == '/') --end;
    if (hostEnd >= end) return AttachmentLinkKind::kMalformed;
    const size_t split = address.find('/', hostEnd + 1);
    // The search covers the dropped slash too: in "/3/" it finds the last one, which lies at end,
    // so the second number is missing.
    if (split == std::string_view::npos || split >= end) return AttachmentLinkKind::kMalformed;

    int32_t first = 0;
    int32_t second = 0;
    if (!ReadLinkNumber(address.substr(hostEnd + 1, split - hostEnd - 1), first) ||
        !ReadLinkNumber(address.substr(split + 1, end - split - 1), second)) {
        // Anything beyond two plain numbers ends here: "/3/1/2" leaves "1/2" as the second number,
        // and "/3/1?x" fails on the question mark. The outputs are still -1.
        return AttachmentLinkKind::kMalformed;
    }
    messageNumber = first;
    attachmentNumber = second;
    return AttachmentLinkKind::kValid;
}

}  // namespace mail
