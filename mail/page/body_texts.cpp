#include "mail/page/body_texts.h"

#include "mail/message/mime_message.h"
#include "mail/text/charsets.h"

namespace mail {

// A text part that is an attached file: attachment disposition, or a name.
static bool IsAttachmentLikePart(const MimePart& part);

namespace {

bool IsBodyTextPart(const MimePart& part) {
    return part.type == "text" && (part.subtype == "html" || part.subtype == "plain");
}

class BodyTextWalk {
public:
    BodyTextWalk(const MimeMessage& message, bool takeAttachedFiles)
        : message_(message), takeAttachedFiles_(takeAttachedFiles) {}

    // Whether a text/html or text/plain part that is no attached file was met.
    bool metOwnBodyPart() const { return metOwnBodyPart_; }

    void Collect(const MimePart& part, BodyTexts& texts) {
        if (part.isMultipart()) {
            if (part.subtype == "alternative") {
                CollectAlternative(part, texts);
            } else {
                for (const MimePart& child : part.children) Collect(child, texts);
            }
            return;
        }
        if (!IsBodyTextPart(part)) return;
        const bool attachedFile = IsAttachmentLikePart(part);
        if (!attachedFile) metOwnBodyPart_ = true;
        if (attachedFile && !takeAttachedFiles_) return;

        std::string& target = part.subtype == "html" ? texts.html : texts.plain;
        if (target.empty()) {
            target = Content(part);
        } else if (!attachedFile) {
            if (part.subtype == "plain") target += "\r\n";
            target += Content(part);
        }
    }

private:
    void CollectAlternative(const MimePart& part, BodyTexts& texts) {
        BodyTexts chosen;
        for (const MimePart& child : part.children) {
            BodyTexts childTexts;
            Collect(child, childTexts);
            if (chosen.html.empty()) chosen.html = std::move(childTexts.html);
            if (chosen.plain.empty()) chosen.plain = std::move(childTexts.plain);
        }
        texts.html += chosen.html;
        if (!chosen.plain.empty()) {
            if (!texts.plain.empty()) texts.plain += "\r\n";
            texts.plain += chosen.plain;
        }
    }

    std::string Content(const MimePart& part) const {
        return CharsetToUtf8(message_.PartContent(part), part.charset);
    }

    const MimeMessage& message_;
    const bool takeAttachedFiles_;
    bool metOwnBodyPart_ = false;
};

}  // namespace

bool IsAttachmentLikePart(const MimePart& part) {
    return part.disposition == PartDisposition::kAttachment || !part.name.empty();
}

BodyTexts CollectBodyTexts(const MimeMessage& message, const MimePart& part) {
    // Attached files are walked only when the message has no text of its own: taken along, an
    // attached HTML file would win over a plain body, and an attached text would be appended.
    BodyTexts texts;
    BodyTextWalk ownWalk(message, false);
    ownWalk.Collect(part, texts);
    if (!ownWalk.metOwnBodyPart()) BodyTextWalk(message, true).Collect(part, texts);
    return texts;
}

}  // namespace mail
