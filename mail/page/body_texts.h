#pragma once

#include <string>

namespace mail {

class MimeMessage;
class MimePart;

// The texts a message page may show as its body, converted to UTF-8.
struct BodyTexts {
    std::string plain;
    std::string html;
};

// The body texts of part and the parts below it. A multipart/alternative gives its first HTML
// and its first plain text; the text/html and text/plain parts of other multiparts are joined
// in order (HTML with nothing between, plain with CRLF). Each text is converted from its
// declared charset to UTF-8. Attached text files (IsAttachmentLikePart) count only when the
// subtree holds no other text/html or text/plain part, so an attached file never replaces or
// extends the message's own body; then the first attached HTML and the first attached plain
// text are taken. Attached messages are not opened.
BodyTexts CollectBodyTexts(const MimeMessage& message, const MimePart& part);

}  // namespace mail
