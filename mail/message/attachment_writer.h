#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "mail/mime/mime_part_record.h"

namespace mail {

class MimeMessage;

// A byte count that is not known.
inline constexpr uint64_t kUnknownByteCount = ~uint64_t{0};

// What writing one attachment body into a file came to.
struct AttachmentWriteResult {
    uint64_t bytes_written = kUnknownByteCount;  // bytes in the file
    uint64_t decoded_bytes = kUnknownByteCount;  // bytes of decoded content
    bool out_of_memory = false;
    bool decode_failed = false;  // the body could not be produced
    std::string error_text;      // why decode_failed, may be empty
    bool write_failed = false;   // the file could not be created or written
    bool raw_copy = false;       // the file holds the body bytes of the text as they stand
};

// Writes library attachment `number` (from 0) of the message into the target file, which is
// created anew. When `partsLineUp` says that rawParts (the top-level scan of `text`) matches the
// library's attachments one to one, and part `number` has a body inside the text, the decoded
// content is first compared with that raw body; when the two differ at most in the form of their
// line breaks (and in line breaks at the end), the raw bytes are written as they stand, so a
// text attachment keeps its exact bytes. Otherwise the decoded content is written, through a
// 64 KiB buffer. `name` receives the name the library reports. True when the file was written.
bool WriteAttachmentToFile(const MimeMessage& message, int32_t number, std::string_view text,
                           const std::vector<MimePartRecord>& rawParts, bool partsLineUp,
                           const std::filesystem::path& target, std::string& name,
                           AttachmentWriteResult& result);

// Writes the body of a part found by the raw walk of `text` into the target file, which is
// created anew: identity bodies as they stand (without the carriage returns that loading added,
// when `addedCarriageReturns` lists them), base64, quoted-printable and uuencoded bodies decoded
// in slices of 4 MiB, so a large body is never held decoded in memory. True when the file was
// written.
bool WriteBodySpanToFile(std::string_view text, const MimePartRecord& part,
                         const std::filesystem::path& target, AttachmentWriteResult& result,
                         const std::vector<size_t>* addedCarriageReturns = nullptr);

}  // namespace mail
