#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mail {

class MimeMessage;

// The Content-Disposition of a part: none, or a value that begins with "inline" or "attachment"
// (trimmed, any case). Other values count as none.
enum class PartDisposition : int32_t { kNone = 0, kInline = 1, kAttachment = 2 };

// One part of a parsed message, as the MIME library found it. Texts come from the raw header
// values, decoded by the engine's own decoders.
class MimePart {
public:
    // Lower-case type and subtype. A leaf part without Content-Type (or with an empty one) is
    // text/plain; a child of a digest without one is message/rfc822.
    std::string type;
    std::string subtype;
    PartDisposition disposition = PartDisposition::kNone;
    // "filename" of Content-Disposition, else "name" of Content-Type, as UTF-8; empty when
    // neither is given.
    std::string name;
    // Content-ID without its angle brackets; empty when there is none.
    std::string contentId;
    // The "charset" parameter of Content-Type; empty when there is none.
    std::string charset;
    // The parts of a multipart, in order. Empty for every other part: attached messages are not
    // opened.
    std::vector<MimePart> children;

    bool isMultipart() const { return type == "multipart"; }

private:
    friend class MimeMessage;
    friend struct MimePartTreeBuilder;
    // The part's object in the parsed message (an index into its list of library objects).
    size_t object_ = static_cast<size_t>(-1);
};

}  // namespace mail
