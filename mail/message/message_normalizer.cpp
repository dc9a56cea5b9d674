#include "mail/message/message_normalizer.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "mail/message/address_repair.h"
#include "mail/message/header_texts.h"
#include "mail/mime/header_block.h"
#include "mail/mime/mime_header_lines.h"
#include "mail/mime/text_lines.h"
#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"
#include "mail/text/text_helpers.h"

namespace mail {

// The nine fields strip mode keeps (lower-case names).
static bool IsCoreHeader(std::string_view lowerName);

namespace {

bool IsAddressField(std::string_view lowerName) {
    static constexpr std::array<std::string_view, 6> kNames = {"from", "to",       "cc",
                                                               "bcc",  "reply-to", "sender"};
    for (auto n : kNames) {
        if (lowerName == n) return true;
    }
    return false;
}

bool IsMessageIdField(std::string_view lowerName) {
    return lowerName == "message-id" || lowerName == "in-reply-to" || lowerName == "references" ||
           lowerName == "content-id";
}

bool IsContentField(std::string_view lowerName) {
    return lowerName == "content-type" || lowerName == "content-disposition";
}

// The multipart boundaries declared so far, found by a line's text.
struct BoundaryHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using BoundarySet = std::unordered_set<std::string, BoundaryHash, std::equal_to<>>;

// True when the line is the delimiter or the closing delimiter of one of the boundaries, with
// nothing but blanks after it.
bool IsDelimiterOf(std::string_view line, const BoundarySet& boundaries) {
    if (!line.starts_with("--")) return false;
    line.remove_prefix(2);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (boundaries.contains(line)) return true;
    return line.ends_with("--") && boundaries.contains(line.substr(0, line.size() - 2));
}

// The multipart boundaries and attached messages that a Content-Type field declares.
void NoteContentType(std::string_view value, BoundarySet& boundaries, bool& attachedMessage) {
    const std::string mediaType = MediaTypeOf(value);
    if (mediaType == "message/rfc822") attachedMessage = true;
    if (!mediaType.starts_with("multipart/")) return;
    std::string boundary = GetSimpleParameter(value, "boundary");
    if (!boundary.empty()) boundaries.insert(std::move(boundary));
}

}  // namespace

bool IsCoreHeader(std::string_view lowerName) {
    static constexpr std::array<std::string_view, 9> kCore = {"from",
                                                              "to",
                                                              "cc",
                                                              "subject",
                                                              "date",
                                                              "mime-version",
                                                              "content-type",
                                                              "content-disposition",
                                                              "content-transfer-encoding"};
    for (auto n : kCore) {
        if (lowerName == n) return true;
    }
    return false;
}

std::string NormalizeMessageText(std::string_view text, NormalizerMode mode) {
    std::string copy(text);
    RenameBadBoundaries(copy);
    const std::vector<TextLine> lines = SplitLines(copy);
    const std::string eol =
        lines.empty() || lines[0].lineBreak.empty() ? "\r\n" : std::string(lines[0].lineBreak);

    std::string header;
    std::string body;
    header.reserve(copy.size() / 4);
    body.reserve(copy.size());
    bool fromSeen = false;
    std::string fallbackFrom;
    size_t index = 0;
    // An attached message is kept as it stands, so the file saved from it holds its own bytes:
    // from the end of the part's header block up to the next delimiter of a multipart around it.
    BoundarySet boundaries;
    bool attachedMessageHeaders = false;
    bool inAttachedMessage = false;

    // Header phase: up to and including the first empty line.
    while (index < lines.size()) {
        if (lines[index].content.empty()) {
            ++index;
            break;
        }
        HeaderField field;
        if (!UnfoldHeaderField(lines, index, field) || !IsHeaderFieldName(field.name)) {
            ++index;
            continue;
        }
        index += field.lineCount;
        if (field.value.empty()) continue;
        const std::string lowerName = ToLowerAscii(field.name);
        if (mode == NormalizerMode::kStrip && !IsCoreHeader(lowerName)) continue;
        if (IsMessageIdField(lowerName) && !IsMessageIdList(field.value)) continue;
        if (IsAddressField(lowerName)) {
            RepairedAddressList repaired = RepairAddressList(field.value);
            if (repaired.value.empty()) continue;
            if (lowerName == "from") {
                fromSeen = true;
            } else if (fallbackFrom.empty() && repaired.foundValidAddress &&
                       (lowerName == "sender" || lowerName == "reply-to")) {
                fallbackFrom = repaired.value;
            }
            header += field.name + ": " + repaired.value + eol;
        } else if (IsContentField(lowerName)) {
            if (lowerName == "content-type") {
                bool ignored = false;
                NoteContentType(field.value, boundaries, ignored);
            }
            header += RebuildContentHeader(field, mode) + eol;
        } else {
            if (!IsSevenBit(field.value)) {
                // Raw 8-bit bytes inside an encoded word are in the word's charset; made UTF-8
                // first, they would be converted a second time when the word is decoded.
                field.value = HasEncodedWord(field.value)
                                  ? EncodeHeaderWord(DecodeHeaderText(field.value))
                                  : EnsureUtf8(field.value);
            }
            header += field.name + ": " + field.value + eol;
        }
    }

    // Body phase: lines are kept with their own breaks; part headers that describe content are
    // rebuilt.
    while (index < lines.size()) {
        const TextLine& line = lines[index];
        if (inAttachedMessage || attachedMessageHeaders) {
            if (IsDelimiterOf(line.content, boundaries)) {
                inAttachedMessage = attachedMessageHeaders = false;
            } else if (inAttachedMessage || line.content.empty()) {
                inAttachedMessage = true;
                attachedMessageHeaders = false;
                body.append(line.content);
                body.append(line.lineBreak);
                ++index;
                continue;
            }
        }
        if (StartsWithNoCase(line.content, "content-type:") ||
            StartsWithNoCase(line.content, "content-disposition:")) {
            HeaderField field;
            if (UnfoldHeaderField(lines, index, field) && IsHeaderFieldName(field.name)) {
                if (StartsWithNoCase(line.content, "content-type:")) {
                    NoteContentType(field.value, boundaries, attachedMessageHeaders);
                }
                body += RebuildContentHeader(field, mode) + eol;
                index += field.lineCount;
                continue;
            }
        } else if (StartsWithNoCase(line.content, "content-id:")) {
            HeaderField field;
            if (UnfoldHeaderField(lines, index, field) && !IsMessageIdList(field.value)) {
                // An id written without its angle brackets still names the part a body shows.
                const std::string bracketed = "<" + field.value + ">";
                if (IsMessageIdList(bracketed)) body += field.name + ": " + bracketed + eol;
                index += field.lineCount;
                continue;
            }
        }
        body.append(line.content);
        body.append(line.lineBreak);
        ++index;
    }

    if (!fromSeen) {
        std::string from =
            fallbackFrom.empty() ? "<" + std::string(kUnknownSenderAddress) + ">" : fallbackFrom;
        header.insert(0, "From: " + from + eol);
    }
    return header + eol + body;
}

bool RepairMessageText(std::string_view text, std::string& out) {
    if (text.empty()) return false;
    out = NormalizeMessageText(text, NormalizerMode::kRepair);
    return out != text;
}

bool StripMessageText(std::string_view text, std::string& out) {
    if (text.empty()) return false;
    out = NormalizeMessageText(text, NormalizerMode::kStrip);
    return out != text;
}

}  // namespace mail
