/*
 * Reads MIME header lines within a byte range of a larger text and interprets the values of the
 * content fields. FindHeaderEnd gives the limit of a header, ParseHeaderLines stores lower-cased
 * names with values as written, and the functions that classify a value trim and lower-case it
 * themselves, so raw values can be passed to them directly.
 */
#include "mail/mime/mime_header_lines.h"

#include "mail/mime/mime_part_record.h"
#include "mail/text/text_helpers.h"

namespace mail {

size_t FindHeaderEnd(std::string_view text, size_t from, size_t to) {
    size_t lineStart = from;
    while (lineStart < to) {
        const size_t lf = text.find('\n', lineStart);
        if (lf == std::string_view::npos || lf >= to) return std::string_view::npos;
        const size_t lineLength = lf - lineStart;
        // The result is the offset after the empty line: for "A: b\r\n\r\nx" it is 8. The empty
        // line needs its line feed inside the range, otherwise the result is npos.
        if (lineLength == 0 || (lineLength == 1 && text[lineStart] == '\r')) return lf + 1;
        lineStart = lf + 1;
    }
    return std::string_view::npos;
}

void ParseHeaderLines(std::string_view text, size_t from, size_t to,
                      std::vector<MimeHeaderLine>& out) {
    size_t lineStart = from;
    // An empty line does not stop this loop, so the caller must set the end of the range to keep
    // body lines out.
    while (lineStart < to) {
        size_t lf = text.find('\n', lineStart);
        const size_t lineEnd = (lf == std::string_view::npos || lf >= to) ? to : lf;
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            // A continuation line keeps its leading blank, which separates it from the text
            // before. With no field to extend it is dropped.
            if (!out.empty()) out.back().value.append(line);
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            out.push_back(
                {ToLowerAscii(line.substr(0, colon)), std::string(line.substr(colon + 1))});
        }
        lineStart = lineEnd + 1;
    }
}

const std::string* FindMimeHeader(const std::vector<MimeHeaderLine>& lines,
                                  std::string_view lowerName) {
    for (const auto& line : lines) {
        // An exact comparison suffices because ParseHeaderLines lower-cased the names; lowerName
        // must be in lower case too.
        if (line.name == lowerName) return &line.value;
    }
    return nullptr;
}

std::string GetSimpleParameter(std::string_view value, std::string_view lowerName) {
    // The search runs on a lower-cased copy, but the result is cut from the original at the same
    // offsets, so a boundary or file name keeps its case.
    const std::string lower = ToLowerAscii(value);
    const std::string needle = std::string(lowerName) + "=";
    size_t hit = lower.find(needle);
    while (hit != std::string::npos) {
        const char before = hit == 0 ? ';' : lower[hit - 1];
        // The name must start a word. Looking for "name" in "attachment; filename=a; name=b", the
        // hit inside "filename" follows an "e" and is passed over, and the result is "b".
        if (before == ';' || before == ' ' || before == '\t') break;
        hit = lower.find(needle, hit + 1);
    }
    if (hit == std::string::npos) return {};

    size_t pos = hit + needle.size();
    while (pos < value.size() && (value[pos] == ' ' || value[pos] == '\t')) ++pos;
    if (pos < value.size() && value[pos] == '"') {
        const size_t close = value.find('"', pos + 1);
        // A quoted value ends at the next quote, and a missing closing quote gives an empty
        // result.
        if (close == std::string_view::npos) return {};
        return std::string(value.substr(pos + 1, close - pos - 1));
    }
    const size_t stop = value.find_first_of("; \t", pos);
    return std::string(value.substr(pos, stop == std::string_view::npos ? stop : stop - pos));
}

std::string TrimLineSpace(std::string_view value) {
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && IsLinearWhiteSpace(value[begin])) ++begin;
    while (end > begin && IsLinearWhiteSpace(value[end - 1])) --end;
    return std::string(value.substr(begin, end - begin));
}

bool IsIdentityEncoding(std::string_view value) {
    const std::string encoding = ToLowerAscii(TrimLineSpace(value));
    // An empty value counts as identity, so a blank transfer encoding means the body is taken as
    // it stands.
    return encoding.empty() || encoding == "7bit" || encoding == "8bit" || encoding == "binary";
}

int TransferEncodingOf(std::string_view value) {
    if (IsIdentityEncoding(value)) return kEncodingIdentity;
    const std::string encoding = ToLowerAscii(TrimLineSpace(value));
    if (encoding == "base64") return kEncodingBase64;
    if (encoding == "quoted-printable") return kEncodingQuotedPrintable;
    if (encoding == "x-uuencode" || encoding == "uuencode" || encoding == "x-uue") {
        return kEncodingUuencode;
    }
    return kEncodingOther;
}

std::string ContentIdOf(std::string_view value) {
    std::string id = TrimLineSpace(value);
    if (!id.empty() && id.front() == '<') id.erase(0, 1);
    // Each bracket is removed independently, and the second test for emptiness guards a value of
    // just "<".
    if (!id.empty() && id.back() == '>') id.pop_back();
    return id;
}

std::string MediaTypeOf(std::string_view contentType) {
    // Without a semicolon, find gives npos and the whole value is taken. "Text/HTML; charset=x"
    // becomes "text/html".
    return ToLowerAscii(TrimLineSpace(contentType.substr(0, contentType.find(';'))));
}

bool DispositionIs(std::string_view disposition, std::string_view lowerType) {
    // Comparing just the beginning lets "Attachment; filename=x" match "attachment" without
    // cutting off the parameters.
    return ToLowerAscii(TrimLineSpace(disposition)).starts_with(lowerType);
}

}  // namespace mail
