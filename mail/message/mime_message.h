#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mail/message/address_list.h"
#include "mail/message/message_date.h"
#include "mail/message/mime_part.h"
#include "mail/mime/header_block.h"

namespace mail {

// A message parsed by the MIME library, behind an interface of our own. Header values are kept
// raw (undecoded); the engine decodes them with its own decoders.
//
// Parse accepts what a strict reader accepts and refuses the faults that the repair pass of the
// loader mends: a text that does not start with a header, malformed lines in the top-level
// header block, and a message without a From mailbox that has an address.
class MimeMessage {
public:
    MimeMessage();
    ~MimeMessage();
    MimeMessage(MimeMessage&&) noexcept;
    MimeMessage& operator=(MimeMessage&&) noexcept;
    MimeMessage(const MimeMessage&) = delete;
    MimeMessage& operator=(const MimeMessage&) = delete;

    // Parses a whole message text. On refusal: false, error set, and the message is empty.
    bool Parse(std::string_view text, std::string& error);
    // Back to a freshly constructed, empty message.
    void Reset();
    bool parsed() const;

    // The top-level header fields in order, raw.
    const std::vector<RawHeaderField>& headers() const;
    // The raw value of the first field of that name, or nullptr.
    const std::string* header(std::string_view name) const;

    const MailAddressList& from() const;
    const MailAddressList& sender() const;
    const MailAddressList& to() const;
    const MailAddressList& cc() const;
    // The Subject value as written (encoded words not decoded); empty when there is none.
    const std::string& subject() const;
    // The date of the Date header; invalid when there is none or it cannot be read.
    const MessageDate& date() const;
    void set_date(const MessageDate& date);

    // The part tree, starting at the message's own part. An empty message has an empty
    // text/plain part.
    const MimePart& root() const;
    // Writes the content of a part of this message's tree with its transfer encoding decoded
    // (base64, quoted-printable, uuencode); no charset is converted. An attached message is written
    // whole; a multipart has no content of its own. Stops when the stream fails.
    void WritePartContent(const MimePart& part, std::ostream& out) const;
    // The same content as a text.
    std::string PartContent(const MimePart& part) const;

    // The message's attachments: the direct children of the top-level multipart whose raw
    // Content-Disposition, trimmed and lower-cased, begins with "attachment", numbered from 1.
    size_t attachmentCount() const;
    // Attachment number (1 to attachmentCount()); throws std::out_of_range for any other number.
    const MimePart& attachment(size_t number) const;
    // Writes the decoded content of an attachment and gives its name (empty when it has none);
    // throws std::out_of_range for a number out of range.
    void WriteAttachment(size_t number, std::ostream& out, std::string& name) const;

    struct Impl;
    // The library's side of the message, for the MIME part walkers.
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mail
