#include "mail/pdf/embedded_files.h"

#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <memory>

#include "mail/page/attachment_display_name.h"
#include "mail/pdf/packed_types.h"
#include "mail/pdf/staged_file_provider.h"
#include "mail/text/text_helpers.h"
#include "platform/files.h"

namespace mail {

// Builds the embedded file stream of the entry's staged file (read only when the document is
// written) and its filespec dictionary; returns the filespec dictionary.
static QPDFObjectHandle MakeEmbeddedFileSpec(QPDF& pdf, const AttachmentLinkEntry& entry);

namespace {

constexpr std::string_view kFallbackName = "attachment";

bool CanEmbed(const AttachmentLinkEntry& entry, int64_t limit) {
    if (entry.size < 0 || entry.size > limit || entry.tempPath.empty()) {
        return false;
    }
    const auto size = platform::RegularFileSize(entry.tempPath);
    return size && *size == static_cast<uint64_t>(entry.size);
}

// A media type that can stand as a PDF name: 1 to 127 visible ASCII bytes with a "/".
bool IsUsableSubtype(std::string_view type) {
    if (type.empty() || type.size() > 127 || type.find('/') == std::string_view::npos) {
        return false;
    }
    for (unsigned char c : type) {
        if (c < 0x21 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace

bool EnsureEmbeddedFile(QPDF& pdf, const AttachmentLinkEntry& entry, int64_t embeddingLimit,
                        EmbedSlot& slot, AttachmentPassCounters& counters) {
    if (slot.state == EmbedState::kEmbedded) return true;
    if (slot.state == EmbedState::kRefused) return false;
    if (!CanEmbed(entry, embeddingLimit)) {
        slot.state = EmbedState::kRefused;
        ++counters.downgraded;
        return false;
    }
    slot.fileSpec = MakeEmbeddedFileSpec(pdf, entry);
    slot.state = EmbedState::kEmbedded;
    return true;
}

QPDFObjectHandle MakeEmbeddedFileSpec(QPDF& pdf, const AttachmentLinkEntry& entry) {
    QPDFObjectHandle stream = pdf.newStream();
    if (entry.size != 0) {
        stream.replaceStreamData(std::make_shared<StagedFileProvider>(entry.tempPath, entry.size),
                                 QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        if (IsPackedType(entry.row.mediaType, entry.row.fileName)) {
            stream.setFilterOnWrite(false);
        }
    } else {
        stream.replaceStreamData(std::string(), QPDFObjectHandle::newNull(),
                                 QPDFObjectHandle::newNull());
        stream.setFilterOnWrite(false);
    }
    QPDFObjectHandle dictionary = stream.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/EmbeddedFile"));
    QPDFObjectHandle params = QPDFObjectHandle::newDictionary();
    params.replaceKey("/Size", QPDFObjectHandle::newInteger(entry.size));
    dictionary.replaceKey("/Params", params);

    QPDFEFStreamObjectHelper embeddedFile(stream);
    const std::string subtype = ToLowerAscii(entry.row.mediaType);
    if (IsUsableSubtype(subtype)) embeddedFile.setSubtype(subtype);

    const std::string name = AttachmentDisplayName(entry);
    QPDFFileSpecObjectHelper fileSpec =
        QPDFFileSpecObjectHelper::createFileSpec(pdf, name, embeddedFile);
    fileSpec.setFilename(name, AsciiFileName(name));
    return fileSpec.getObjectHandle();
}

std::string AttachmentDisplayName(const AttachmentLinkEntry& entry) {
    std::string name = CleanAttachmentName(entry.row.fileName);
    if (name.empty()) return std::string(kFallbackName);
    return name;
}

std::string AsciiFileName(std::string_view displayName) {
    std::string name;
    name.reserve(displayName.size());
    bool inNonAsciiRun = false;
    for (unsigned char c : displayName) {
        if (c >= 0x80) {
            if (!inNonAsciiRun) name.push_back('_');
            inNonAsciiRun = true;
            continue;
        }
        inNonAsciiRun = false;
        const bool replaced = c < 0x20 || c == 0x7F || c == '/' || c == ':' || c == '\\';
        name.push_back(replaced ? '_' : static_cast<char>(c));
    }
    if (name.empty()) return std::string(kFallbackName);
    return name;
}

}  // namespace mail
