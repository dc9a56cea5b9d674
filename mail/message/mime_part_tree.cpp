/*
 * Walks GMime's objects once to build the engine's part tree, and later streams the content of a
 * single object. Types come from GMime, except for leaves without a usable Content-Type; names,
 * charsets, dispositions and ids are taken from the raw header values. The position Build gives
 * each object in the shared list is what MimeMessage later uses to find the object for
 * WriteObjectContent.
 */
#include "mail/message/mime_part_tree.h"

#include <optional>
#include <string>

#include "mail/message/gmime_ostream.h"
#include "mail/mime/mime_header_lines.h"
#include "mail/text/header_parameters.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// The first field of that name, unfolded (line breaks removed), as the message wrote it.
std::optional<std::string> RawHeaderValue(GMimeObject* object, const char* name) {
    GMimeHeaderList* list = g_mime_object_get_header_list(object);
    if (list == nullptr) return std::nullopt;
    const int count = g_mime_header_list_get_count(list);
    for (int i = 0; i < count; ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(list, i);
        const char* headerName = g_mime_header_get_name(header);
        if (headerName == nullptr || g_ascii_strcasecmp(headerName, name) != 0) continue;
        std::string value;
        if (const char* raw = g_mime_header_get_raw_value(header)) {
            for (const char* c = raw; *c != '\0'; ++c) {
                // Only the line break goes and the folding blank stays: "a;\r\n b" becomes "a; b".
                // A field without a raw value yields an empty string, which differs from the
                // nullopt of an absent field.
                if (*c != '\r' && *c != '\n') value.push_back(*c);
            }
        }
        return value;
    }
    return std::nullopt;
}

PartDisposition DispositionOf(const std::optional<std::string>& value) {
    if (!value) return PartDisposition::kNone;
    if (DispositionIs(*value, "attachment")) return PartDisposition::kAttachment;
    if (DispositionIs(*value, "inline")) return PartDisposition::kInline;
    return PartDisposition::kNone;
}

std::string Lower(const char* text) { return text == nullptr ? "" : ToLowerAscii(text); }

}  // namespace

MimePart MimePartTreeBuilder::Build(GMimeObject* object, std::vector<GMimeObject*>& objects) {
    MimePart part;
    // Taken before the append, so a parent precedes its children: a multipart with two leaves gets
    // 0, and the leaves 1 and 2.
    part.object_ = objects.size();
    objects.push_back(object);

    const std::optional<std::string> contentType = RawHeaderValue(object, "Content-Type");
    const bool noContentType = !contentType || TrimSpace(*contentType).empty();
    // Only leaves get this default. Multiparts and attached messages are not GMimePart objects, so
    // their type is the one GMime settled on.
    if (GMIME_IS_PART(object) && noContentType) {
        part.type = "text";
        part.subtype = "plain";
    } else if (GMimeContentType* type = g_mime_object_get_content_type(object)) {
        part.type = Lower(g_mime_content_type_get_media_type(type));
        part.subtype = Lower(g_mime_content_type_get_media_subtype(type));
    }

    const std::optional<std::string> disposition = RawHeaderValue(object, "Content-Disposition");
    part.disposition = DispositionOf(disposition);
    if (disposition) part.name = GetHeaderParameter(*disposition, "filename");
    // An empty filename also falls back to the Content-Type name.
    if (part.name.empty() && contentType) part.name = GetHeaderParameter(*contentType, "name");
    if (contentType) part.charset = GetHeaderParameter(*contentType, "charset");
    part.contentId = ContentIdOf(RawHeaderValue(object, "Content-ID").value_or(""));

    if (GMIME_IS_MULTIPART(object)) {
        auto* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        part.children.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Only multiparts are descended into, so an attached message stays one part without
            // children.
            part.children.push_back(Build(g_mime_multipart_get_part(multipart, i), objects));
        }
    }
    return part;
}

void WriteObjectContent(GMimeObject* object, bool newlineDos, std::ostream& out) {
    GMimeStream* stream = NewOstreamGMimeStream(out);
    if (GMIME_IS_PART(object)) {
        if (GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object))) {
            // Writing through the data wrapper undoes the transfer encoding. A leaf without
            // content writes nothing.
            g_mime_data_wrapper_write_to_stream(content, stream);
        }
    } else {
        GMimeFormatOptions* options = g_mime_format_options_new();
        g_mime_format_options_set_newline_format(
            options, newlineDos ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
        g_mime_object_write_content_to_stream(object, options, stream);
        g_mime_format_options_free(options);
    }
    // Buffered output must be pushed out before our reference to the stream is dropped.
    g_mime_stream_flush(stream);
    g_object_unref(stream);
}

}  // namespace mail
