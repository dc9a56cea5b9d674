#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// The header and parameter reader of the raw part walk. It works on byte offsets into one
// message text; a line ends at LF and a CR before the LF is not part of the line.

// One header field: the name before the first colon, lower-cased (not trimmed), and the value
// after it as written, continuation lines appended with their leading white space.
struct MimeHeaderLine {
    std::string name;
    std::string value;
};

// The offset just past the line break of the first empty line (nothing, or only a CR, before
// its LF) at or after from, when that LF lies before to; npos otherwise.
size_t FindHeaderEnd(std::string_view text, size_t from, size_t to);

// Appends the header fields of [from, to). Lines without a colon and continuation lines without
// a field before them are dropped.
void ParseHeaderLines(std::string_view text, size_t from, size_t to,
                      std::vector<MimeHeaderLine>& out);

// The value of the first field whose name is exactly the lower-case name, or nullptr.
const std::string* FindMimeHeader(const std::vector<MimeHeaderLine>& lines,
                                  std::string_view lowerName);

// The raw value of one parameter (name given in lower case), as the boundary is read: matched
// without regard to case at the start of the value or after ";", space or tab; a quoted value
// runs to the next double quote (empty without one), an unquoted one to ";", space, tab or the
// end. No escapes, no decoding; the case of the value is kept.
std::string GetSimpleParameter(std::string_view value, std::string_view lowerName);

// The value without leading and trailing space, tab, CR and LF (vertical tab and form feed stay).
std::string TrimLineSpace(std::string_view value);

// True for an empty transfer encoding, "7bit", "8bit" and "binary" (trimmed, any case).
bool IsIdentityEncoding(std::string_view value);

// The transfer-encoding code of a Content-Transfer-Encoding value (kEncodingIdentity to
// kEncodingOther).
int TransferEncodingOf(std::string_view value);

// Readings of header values shared by the raw walks and the MIME library's part tree, so that
// both read one part the same way. Values are trimmed as TrimLineSpace trims.

// The Content-ID value trimmed, without one leading "<" and one trailing ">".
std::string ContentIdOf(std::string_view value);

// The media type of a Content-Type value: before the first ";", trimmed, lower-cased.
std::string MediaTypeOf(std::string_view contentType);

// True when the Content-Disposition value, trimmed and lower-cased, begins with the lower-case
// type ("attachment", "inline").
bool DispositionIs(std::string_view disposition, std::string_view lowerType);

}  // namespace mail
