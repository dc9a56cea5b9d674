/*
 * Finds where attachment bodies lie in a message text, as byte offsets, by two routes.
 * CollectMimeParts starts a recursion on the whole text: each step splits its span into headers
 * and body at the first empty line, then either descends into the children of a multipart or
 * decides whether the part gets a record. ScanTopLevelAttachments looks one level down and picks
 * children by their disposition alone. Both get child spans from MultipartChildren and read header
 * values as views into a header list local to the call.
 */
#include "mail/mime/mime_part_walk.h"

#include <string>

#include "mail/mime/mime_delimiters.h"
#include "mail/mime/mime_header_lines.h"
#include "mail/text/header_parameters.h"
#include "mail/text/text_helpers.h"

namespace mail {

// The walk of the part that occupies [start, end) of the text, at the given depth, with the
// media type that a part without Content-Type gets; counter counts the parts examined.
static void WalkMimeParts(std::string_view text, size_t start, size_t end, int depth,
                          std::string_view defaultType, uint32_t& counter,
                          std::vector<MimePartRecord>& out);

namespace {

// Counts examined parts, multiparts and unrecorded ones included, over the whole text and not per
// branch.
constexpr uint32_t kMaxVisitedParts = 10000;
constexpr int kMaxMultipartDepth = 31;

// The view points into a string held by lines, so lines must outlive it and stay unchanged. A
// missing field and an empty one look the same to the caller.
std::string_view HeaderOrEmpty(const std::vector<MimeHeaderLine>& lines,
                               std::string_view lowerName) {
    const std::string* value = FindMimeHeader(lines, lowerName);
    return value == nullptr ? std::string_view() : std::string_view(*value);
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of
// throwing. Case matters: callers lower-case first.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsSignatureType(std::string_view mediaType) {
    return mediaType == "application/pkcs7-signature" ||
           mediaType == "application/x-pkcs7-signature" ||
           mediaType == "application/pgp-signature" || mediaType == "application/pgp-encrypted";
}

// The children of the multipart whose body is [bodyStart, end), or none without a boundary.
std::vector<ChildPartSpan> MultipartChildren(std::string_view text, std::string_view contentType,
                                             size_t bodyStart, size_t end) {
    const std::string boundary = GetSimpleParameter(contentType, "boundary");
    // An empty boundary would turn every line that matches a bare "--" into a candidate delimiter,
    // so such a multipart has no children.
    if (boundary.empty()) return {};
    std::vector<DelimiterLine> delimiters;
    FindDelimiterLines(text, bodyStart, end, "--" + boundary, delimiters);
    return ChildPartSpans(text, delimiters, end);
}

}  // namespace

void CollectMimeParts(std::string_view text, std::vector<MimePartRecord>& out) {
    out.clear();
    uint32_t counter = 0;
    WalkMimeParts(text, 0, text.size(), 0, "", counter, out);
}

// The span's offsets always refer to the whole text, never to the parent's body, so records need
// no adjusting on the way back up. A multipart yields no record itself, even with a file name,
// because it returns before the name is read.
void WalkMimeParts(std::string_view text, size_t start, size_t end, int depth,
                   std::string_view defaultType, uint32_t& counter,
                   std::vector<MimePartRecord>& out) {
    if (counter >= kMaxVisitedParts) return;
    ++counter;

    const size_t headerEnd = FindHeaderEnd(text, start, end);
    // Without an empty line the whole span is read as headers; the part can still be recorded,
    // with a body of length 0.
    const bool hasBody = headerEnd != std::string_view::npos && headerEnd <= end;
    std::vector<MimeHeaderLine> headers;
    ParseHeaderLines(text, start, hasBody ? headerEnd : end, headers);

    const std::string_view contentType = HeaderOrEmpty(headers, "content-type");
    std::string mediaType = MediaTypeOf(contentType);
    // The default replaces only a missing or empty type; a part that names its own type keeps it.
    if (mediaType.empty()) mediaType = defaultType;

    if (StartsWith(mediaType, "multipart/")) {
        if (!hasBody || depth > kMaxMultipartDepth) return;
        // A digest child without Content-Type thus becomes message/rfc822 and is recorded below,
        // while the same child of another multipart keeps an empty type and needs a file name or
        // an attachment disposition.
        const std::string_view childDefault =
            mediaType == "multipart/digest" ? "message/rfc822" : "";
        for (const ChildPartSpan& child : MultipartChildren(text, contentType, headerEnd, end)) {
            // The call would return at once anyway; leaving the loop spares going through the
            // remaining siblings at each level.
            if (counter >= kMaxVisitedParts) break;
            WalkMimeParts(text, child.start, child.end, depth + 1, childDefault, counter, out);
        }
        return;
    }

    const std::string_view disposition = HeaderOrEmpty(headers, "content-disposition");
    std::string fileName = GetHeaderParameter(disposition, "filename");
    if (fileName.empty()) fileName = GetHeaderParameter(contentType, "name");
    // Must come before the test below, which would otherwise record a signature for its file name,
    // its disposition or its application/ type.
    if (IsSignatureType(mediaType)) return;

    // A plain text/html part without a name or attachment disposition is body text and fails every
    // test; with name="a.html" it passes. An empty type does not count as a foreign type, so an
    // unnamed part without Content-Type is left out too.
    const bool recorded = mediaType == "message/rfc822" || mediaType == "message/global" ||
                          DispositionIs(disposition, "attachment") || !fileName.empty() ||
                          (!mediaType.empty() && !StartsWith(mediaType, "text/") &&
                           !StartsWith(mediaType, "message/"));
    if (!recorded) return;

    MimePartRecord record;
    record.encoding = TransferEncodingOf(HeaderOrEmpty(headers, "content-transfer-encoding"));
    record.identity = record.encoding == kEncodingIdentity;
    record.base64 = record.encoding == kEncodingBase64;
    if (hasBody) {
        record.bodyStart = headerEnd;
        record.bodyLength = end - headerEnd;
    }
    record.contentId = ContentIdOf(HeaderOrEmpty(headers, "content-id"));
    record.mediaType = std::move(mediaType);
    record.fileName = std::move(fileName);
    out.push_back(std::move(record));
}

void ScanTopLevelAttachments(std::string_view text, std::vector<MimePartRecord>& out) {
    out.clear();
    const size_t headerEnd = FindHeaderEnd(text, 0, text.size());
    if (headerEnd == std::string_view::npos) return;
    std::vector<MimeHeaderLine> top;
    ParseHeaderLines(text, 0, headerEnd, top);
    const std::string_view contentType = HeaderOrEmpty(top, "content-type");
    // The type is lower-cased here because StartsWith compares exactly. A message that is not a
    // multipart has no children to list.
    if (!StartsWith(ToLowerAscii(TrimLineSpace(contentType)), "multipart/")) return;

    for (const ChildPartSpan& child :
         MultipartChildren(text, contentType, headerEnd, text.size())) {
        const size_t childHeaderEnd = FindHeaderEnd(text, child.start, child.end);
        const bool hasBody = childHeaderEnd != std::string_view::npos;
        std::vector<MimeHeaderLine> headers;
        ParseHeaderLines(text, child.start, hasBody ? childHeaderEnd : child.end, headers);
        const std::string disposition =
            TrimLineSpace(HeaderOrEmpty(headers, "content-disposition"));
        // A child with a file name but an inline or missing disposition is left out here, though
        // CollectMimeParts records it. A multipart child marked as an attachment is recorded
        // whole, not opened.
        if (!DispositionIs(disposition, "attachment")) continue;

        const std::string_view transferEncoding =
            HeaderOrEmpty(headers, "content-transfer-encoding");
        const std::string childType = TrimLineSpace(HeaderOrEmpty(headers, "content-type"));
        MimePartRecord record;
        if (hasBody) {
            record.bodyStart = childHeaderEnd;
            record.bodyLength = child.end - childHeaderEnd;
            // Set only for a child with a body, so identity also tells that bodyStart and
            // bodyLength hold a real span.
            record.identity = IsIdentityEncoding(transferEncoding);
        }
        record.base64 = ToLowerAscii(TrimLineSpace(transferEncoding)) == "base64";
        record.fileName = GetHeaderParameter(disposition, "filename");
        if (record.fileName.empty()) record.fileName = GetHeaderParameter(childType, "name");
        record.mediaType = MediaTypeOf(childType);
        record.contentId = ContentIdOf(HeaderOrEmpty(headers, "content-id"));
        out.push_back(std::move(record));
    }
}

}  // namespace mail
