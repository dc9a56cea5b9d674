/*
 * Collects attachment names and the first usable text bodies by walking a MIME text recursively.
 * Each part is split into head and body and then goes one way: a multipart is cut at its boundary
 * and its pieces are walked one level deeper, an attachment gives its name, and a text part may
 * fill a body string. The output parameters are shared by the whole recursion, so parts met
 * earlier in the text win.
 */
#include "mail/mime/fallback_part_walk.h"

#include "mail/mime/mime_header_lines.h"

#include "mail/mime/head_and_body.h"
#include "mail/text/base64.h"
#include "mail/text/charsets.h"
#include "mail/text/header_parameters.h"
#include "mail/text/quoted_printable.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr int kDeepestPart = 6;
constexpr std::string_view kUnnamedAttachment = "(attachment)";

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void WalkFallbackParts(std::string_view partText, int depth, std::vector<std::string>& names,
                       std::string& htmlBody, std::string& textBody) {
    // Bounds the recursion on deeply nested multiparts: depths 0 to 6 are read, and a call at
    // depth 7 returns with nothing added.
    if (depth > kDeepestPart) return;
    HeaderFieldList fields;
    std::string_view body;
    SplitHeadAndBody(partText, fields, body);
    const std::string contentType = PickHeaderField(fields, "Content-Type");
    const std::string disposition = PickHeaderField(fields, "Content-Disposition");
    const std::string transferEncoding = PickHeaderField(fields, "Content-Transfer-Encoding");
    const std::string mediaType = FallbackMediaType(contentType);

    if (StartsWithNoCase(mediaType, "multipart/")) {
        const std::string boundary = GetHeaderParameter(contentType, "boundary");
        // A multipart without a boundary parameter yields no pieces and so adds nothing. The
        // pieces are views into partText, which must outlive the walk.
        for (std::string_view piece : SplitByBoundary(body, boundary)) {
            WalkFallbackParts(piece, depth + 1, names, htmlBody, textBody);
        }
        return;
    }

    std::string fileName = GetHeaderParameter(disposition, "filename");
    if (fileName.empty()) fileName = GetHeaderParameter(contentType, "name");
    // This test stands before the body tests, so a text/plain part with a file name is listed as
    // an attachment and does not become the message text.
    if (DispositionIs(disposition, "attachment") || !fileName.empty()) {
        names.push_back(fileName.empty() ? std::string(kUnnamedAttachment) : std::move(fileName));
        return;
    }

    // The test is on the decoded result, so an HTML part that decodes to nothing leaves the place
    // open for the next one.
    if (mediaType == "text/html" && htmlBody.empty()) {
        htmlBody =
            DecodeFallbackBody(body, transferEncoding, GetHeaderParameter(contentType, "charset"));
    } else if ((mediaType == "text/plain" || mediaType.empty()) && textBody.empty()) {
        textBody =
            DecodeFallbackBody(body, transferEncoding, GetHeaderParameter(contentType, "charset"));
    }
}

std::vector<std::string_view> SplitByBoundary(std::string_view body, std::string_view boundary) {
    std::vector<std::string_view> pieces;
    if (boundary.empty()) return pieces;
    const std::string delimiter = "--" + std::string(boundary);
    size_t at = body.find(delimiter);
    // With boundary "b", the body "--b\r\nA\r\n--b--" has its first delimiter at 0. The start
    // moves from 3 to 5 past the line break, the next delimiter is at 8, the end moves back to 6,
    // and the piece is "A". The delimiter at 8 is followed by "--" and ends the loop.
    while (at != std::string_view::npos) {
        size_t start = at + delimiter.size();
        if (body.substr(start, 2) == "--") break;
        while (start < body.size() && IsLineBreak(body[start])) ++start;
        size_t next = body.find(delimiter, start);
        // Without a further delimiter the last piece runs to the end of the body, so a cut-off
        // message still gives its last part.
        size_t end = next == std::string_view::npos ? body.size() : next;
        while (end > start && IsLineBreak(body[end - 1])) --end;
        if (end > start) pieces.push_back(body.substr(start, end - start));
        at = next;
    }
    return pieces;
}

std::string FallbackMediaType(std::string_view contentType) { return MediaTypeOf(contentType); }

std::string DecodeFallbackBody(std::string_view body, std::string_view transferEncoding,
                               std::string_view charset) {
    // The transfer encoding is undone before the charset conversion, because the charset describes
    // the decoded bytes.
    const std::string encoding = ToLowerAscii(TrimSpaceView(transferEncoding));
    if (encoding == "base64") return CharsetToUtf8(Base64Decode(body), charset);
    if (encoding == "quoted-printable") return CharsetToUtf8(QuotedPrintableDecode(body), charset);
    return CharsetToUtf8(body, charset);
}

}  // namespace mail
