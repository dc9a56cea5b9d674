#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

// A forgiving walk over a message that the MIME reader refused: it finds the first HTML body,
// the first plain-text body and the attachment names. Boundaries are found anywhere in the text,
// not only on lines of their own.

// Examines one part (the whole message at depth 0) and recurses into multiparts; parts deeper
// than depth 6 are ignored. The first text/html part fills the HTML body and the first
// text/plain (or untyped) part the text body, each only while it is empty, decoded to UTF-8. A
// part with an attachment disposition or a file name adds its name, "(attachment)" when it has
// none.
void WalkFallbackParts(std::string_view partText, int depth, std::vector<std::string>& names,
                       std::string& htmlBody, std::string& textBody);

// The parts of a multipart body, in order, as views into the body: the preamble is dropped, a
// closing delimiter ends the list, and line breaks around each part are removed; empty parts are
// left out. An empty boundary gives no parts.
std::vector<std::string_view> SplitByBoundary(std::string_view body, std::string_view boundary);

// The Content-Type value before its first ";", trimmed and lower-cased (MediaTypeOf).
std::string FallbackMediaType(std::string_view contentType);

// The body decoded by its transfer encoding (base64 or quoted-printable, in any case; any other
// leaves it as it is) and converted from the charset to UTF-8.
std::string DecodeFallbackBody(std::string_view body, std::string_view transferEncoding,
                               std::string_view charset);

}  // namespace mail
