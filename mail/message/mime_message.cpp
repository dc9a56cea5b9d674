/*
 * Turns a message text into raw header fields, address lists, a date and a part tree, and hands
 * out decoded part content. Parse checks the header block with the engine's own reader before
 * GMime sees the text, and fills the Impl only after GMime has succeeded, so a refusal leaves the
 * empty state made by the reset. The tree refers by index to GMime objects that belong to the
 * parsed message, so parts are usable only while that message lives.
 */
#include "mail/message/mime_message.h"

#include <sstream>
#include <stdexcept>

#include "mail/message/mime_library.h"
#include "mail/message/mime_message_impl.h"
#include "mail/message/mime_part_tree.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// Joins the mailboxes of every field with this name, in header order, so a repeated To field adds
// to the first. The length test makes the prefix comparison an exact one: "from" does not match
// "From-X".
MailAddressList AddressesOf(const std::vector<RawHeaderField>& fields, std::string_view name) {
    MailAddressList all;
    for (const auto& field : fields) {
        if (field.name.size() != name.size() || !StartsWithNoCase(field.name, name)) continue;
        MailAddressList some = ParseAddressList(field.value);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

void BuildParts(MimeMessage::Impl& impl, std::string_view text) {
    const size_t firstLf = text.find('\n');
    // Only the first line break decides: "a\r\nb\n" counts as CRLF. The test for firstLf > 0 keeps
    // a text that starts with a line feed from reading before its beginning.
    impl.newlineDos = firstLf != std::string_view::npos && firstLf > 0 && text[firstLf - 1] == '\r';
    GMimeObject* top = g_mime_message_get_mime_part(impl.message);
    if (top == nullptr) return;
    impl.root = MimePartTreeBuilder::Build(top, impl.objects);
    if (!impl.root.isMultipart()) return;
    for (const MimePart& child : impl.root.children) {
        // These pointers lead into root.children, so the tree must be complete before they are
        // taken and its vectors must not change afterwards.
        if (child.disposition == PartDisposition::kAttachment) impl.attachments.push_back(&child);
    }
}

}  // namespace

MimeMessage::MimeMessage() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
MimeMessage::~MimeMessage() = default;
// Only the pointer to the Impl changes hands, so attachment pointers into the tree stay valid. The
// source is left without an Impl and needs Reset, Parse or an assignment before any accessor is
// called.
MimeMessage::MimeMessage(MimeMessage&&) noexcept = default;
MimeMessage& MimeMessage::operator=(MimeMessage&&) noexcept = default;

void MimeMessage::Reset() { impl_ = std::make_unique<Impl>(); }

bool MimeMessage::parsed() const { return impl_->message != nullptr; }

bool MimeMessage::Parse(std::string_view text, std::string& error) {
    Reset();
    HeaderBlock block = ReadHeaderBlock(text);
    if (block.fields.empty()) {
        error = "Message has no header.";
        return false;
    }
    if (block.malformedLines > 0) {
        error = "Malformed header line.";
        return false;
    }
    MailAddressList from = AddressesOf(block.fields, "from");
    bool hasAuthor = false;
    // One mailbox with an address is enough; entries with an empty address do not count.
    for (const auto& mailbox : from) hasAuthor = hasAuthor || !mailbox.address.empty();
    if (!hasAuthor) {
        error = "No author address.";
        return false;
    }

    EnsureMimeLibrary();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(text.data(), text.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    // The parser holds its own reference to the stream, so ours can go at once.
    g_object_unref(stream);
    // We decode header texts ourselves; the library's lenient decoding of encoded words is never
    // read, and on a value full of unclosed "=?" it takes time quadratic in the value's length.
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_rfc2047_compliance_mode(options, GMIME_RFC_COMPLIANCE_STRICT);
    GMimeMessage* message = g_mime_parser_construct_message(parser, options);
    g_mime_parser_options_free(options);
    g_object_unref(parser);
    if (message == nullptr) {
        error = "Cannot parse message.";
        return false;
    }

    Impl& impl = *impl_;
    // From here the Impl owns the reference and its destructor releases it.
    impl.message = message;
    impl.from = std::move(from);
    impl.sender = AddressesOf(block.fields, "sender");
    impl.to = AddressesOf(block.fields, "to");
    impl.cc = AddressesOf(block.fields, "cc");
    if (const std::string* subject = FindHeaderValue(block.fields, "subject")) {
        impl.subject = *subject;
    }
    if (const std::string* date = FindHeaderValue(block.fields, "date")) {
        impl.date = ParseMessageDate(*date);
    }
    // Moved only after the address, subject and date lookups, which still read block.fields.
    impl.headers = std::move(block.fields);
    BuildParts(impl, text);
    error.clear();
    return true;
}

const std::vector<RawHeaderField>& MimeMessage::headers() const { return impl_->headers; }

const std::string* MimeMessage::header(std::string_view name) const {
    return FindHeaderValue(impl_->headers, name);
}

const MailAddressList& MimeMessage::from() const { return impl_->from; }
const MailAddressList& MimeMessage::sender() const { return impl_->sender; }
const MailAddressList& MimeMessage::to() const { return impl_->to; }
const MailAddressList& MimeMessage::cc() const { return impl_->cc; }
const std::string& MimeMessage::subject() const { return impl_->subject; }
const MessageDate& MimeMessage::date() const { return impl_->date; }
// Replaces the stored date only; the Date field in headers() keeps its written value.
void MimeMessage::set_date(const MessageDate& date) { impl_->date = date; }

const MimePart& MimeMessage::root() const { return impl_->root; }

void MimeMessage::WritePartContent(const MimePart& part, std::ostream& out) const {
    const size_t index = MimePartTreeBuilder::ObjectIndex(part);
    // A part that was not built from a parse has index size_t(-1), so the root of an empty message
    // writes nothing. The index says nothing about its message: a part of another message would
    // select an unrelated object here.
    if (index >= impl_->objects.size() || !out) return;
    WriteObjectContent(impl_->objects[index], impl_->newlineDos, out);
}

std::string MimeMessage::PartContent(const MimePart& part) const {
    std::ostringstream out;
    WritePartContent(part, out);
    return std::move(out).str();
}

size_t MimeMessage::attachmentCount() const { return impl_->attachments.size(); }

const MimePart& MimeMessage::attachment(size_t number) const {
    // Zero needs its own test, since number - 1 would wrap around. With two attachments, 1 and 2
    // give elements 0 and 1.
    if (number == 0 || number > impl_->attachments.size()) {
        throw std::out_of_range("Attachment number " + std::to_string(number) +
                                " is out of range.");
    }
    return *impl_->attachments[number - 1];
}

void MimeMessage::WriteAttachment(size_t number, std::ostream& out, std::string& name) const {
    // Looked up first, so a bad number throws before name or out is touched.
    const MimePart& part = attachment(number);
    name = part.name;
    WritePartContent(part, out);
}

}  // namespace mail
