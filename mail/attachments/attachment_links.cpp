#include "mail/attachments/attachment_links.h"

#include <cstdio>

#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"

namespace mail {
namespace {

bool IsKeptInLinks(unsigned char byte) {
    const char c = static_cast<char>(byte);
    return IsAsciiAlnum(c) || c == '(' || c == ')' || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormatMessageFolder(int32_t messageNumber) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%05d",
                  static_cast<int>(messageNumber < 0 ? 0 : messageNumber));
    return buffer;
}

std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (IsKeptInLinks(byte)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHexDigits[byte >> 4]);
            out.push_back(kHexDigits[byte & 0x0F]);
        }
    }
    return out;
}

std::string MakeAttachmentLink(std::string_view folderName, std::u16string_view fileName) {
    return "./" + PercentEncode(folderName) + "/" + PercentEncode(Utf16ToUtf8(fileName));
}

std::string MakeMessageAttachmentLink(std::string_view folderName, int32_t messageNumber,
                                      std::u16string_view fileName) {
    return "./" + PercentEncode(folderName) + "/" + FormatMessageFolder(messageNumber) + "/" +
           PercentEncode(Utf16ToUtf8(fileName));
}

}  // namespace mail
