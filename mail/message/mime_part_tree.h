#pragma once

// Builds the engine's part tree from the MIME library's objects; internal to mail/message.

#include <gmime/gmime.h>

#include <iosfwd>
#include <vector>

#include "mail/message/mime_part.h"

namespace mail {

struct MimePartTreeBuilder {
    // The part of object and, below a multipart, of its children. Every object met is appended
    // to objects (borrowed from the message), and each part keeps its index there.
    static MimePart Build(GMimeObject* object, std::vector<GMimeObject*>& objects);
    static size_t ObjectIndex(const MimePart& part) { return part.object_; }
};

// Writes the content of one library object: a leaf's body with its transfer encoding decoded,
// an attached message whole, a multipart's body. newlineDos picks CRLF for what the library
// writes afresh (the headers of an attached message).
void WriteObjectContent(GMimeObject* object, bool newlineDos, std::ostream& out);

}  // namespace mail
