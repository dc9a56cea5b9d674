/*
 * Writes the body of one attachment to a disk file, by one of two routes. WriteAttachmentToFile
 * has the MIME library produce the content: where a raw body is known, TryRawCopy streams the
 * output through RawCompareBuf and, on a match, writes the raw bytes; otherwise
 * WriteDecodedAttachment runs the library into a FileSinkBuf. WriteBodySpanToFile needs no
 * MimeMessage and turns the body span into file content itself, with a decoder chosen by the
 * part's encoding. Both routes start from a fresh AttachmentWriteResult, and both count a failed
 * Close as a failed write.
 */
#include "mail/message/attachment_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <streambuf>

#include <gmime/gmime.h>

#include "mail/message/mime_library.h"
#include "mail/message/mime_message.h"
#include "mail/text/base64.h"
#include "mail/text/quoted_printable.h"
#include "platform/descriptor.h"

namespace mail {
namespace {

constexpr size_t kStreamBufferSize = 65536;
// Input bytes taken per round, which bounds the memory used: a base64 body of 10 MiB is decoded as
// pieces of 4, 4 and 2 MiB.
constexpr size_t kSliceSize = 4194304;

// The target file, created anew for writing; closed at the end of its scope at the latest.
platform::Descriptor OpenTarget(const std::filesystem::path& path) {
    // O_TRUNC empties an existing file at once, so TryRawCopy opens the target only after its
    // comparison and WriteBodySpanToFile only after its checks.
    return platform::Descriptor(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

// Writes what is put into it to an open file, through a buffer of 64 KiB.
class FileSinkBuf : public std::streambuf {
public:
    explicit FileSinkBuf(int fd) : fd_(fd), buffer_(std::make_unique<char[]>(kStreamBufferSize)) {
        ResetPutArea();
    }
    // Does not flush: bytes still in the buffer are lost unless the owner calls Flush first. The
    // descriptor is borrowed and stays open.
    ~FileSinkBuf() override = default;

    bool failed() const { return failed_; }
    uint64_t total() const { return total_; }

    // Hands the pending bytes to the file and empties the buffer. The first failed write sets
    // failed_ for good; later calls drop their bytes, so nothing is written behind a gap. total_
    // grows only by pieces that were written whole.
    bool Flush() {
        const size_t pending = static_cast<size_t>(pptr() - pbase());
        if (pending > 0 && !failed_) {
            if (platform::WriteAll(fd_, std::string_view(pbase(), pending))) {
                total_ += pending;
            } else {
                failed_ = true;
            }
        }
        ResetPutArea();
        return !failed_;
    }

protected:
    int_type overflow(int_type c) override {
        // Flush resets the put area, so there is room for c afterwards. An eof argument asks for
        // the flush alone and is answered with not_eof, since eof would mean failure.
        if (!Flush()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    std::streamsize xsputn(const char_type* data, std::streamsize count) override {
        std::streamsize taken = 0;
        while (taken < count) {
            const std::streamsize room = epptr() - pptr();
            if (room == 0) {
                // The short count makes the ostream set badbit, which WriteDecodedAttachment sees
                // through out.fail().
                if (!Flush()) return taken;
                continue;
            }
            // A piece is never larger than the buffer, so its size fits the int that pbump takes.
            // 100000 bytes put into an empty buffer go in as 65536 and 34464.
            const std::streamsize piece = std::min(room, count - taken);
            std::memcpy(pptr(), data + taken, static_cast<size_t>(piece));
            pbump(static_cast<int>(piece));
            taken += piece;
        }
        return taken;
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    void ResetPutArea() { setp(buffer_.get(), buffer_.get() + kStreamBufferSize); }

    int fd_;
    std::unique_ptr<char[]> buffer_;
    bool failed_ = false;
    uint64_t total_ = 0;
};

// Compares what is put into it with a span of the message text, counting CRLF, LF and a lone
// CR on either side as one line break each, without keeping a copy of either.
class RawCompareBuf : public std::streambuf {
public:
    // The span is only viewed, so the message text must outlive this object.
    explicit RawCompareBuf(std::string_view span)
        : span_(span), buffer_(std::make_unique<char[]>(kStreamBufferSize)) {
        ResetPutArea();
    }
    ~RawCompareBuf() override = default;

    uint64_t total() const { return total_; }

    // The content put in so far equals the span, apart from the form of line breaks and apart
    // from line breaks at the end of either. The content may be longer than the span: the
    // library writes an attached message with CRLF line ends when the outer message has them,
    // whatever the attached message's own line ends are.
    bool Matches() const {
        // Valid only after a sync. Breaks still pending at the end of the content are not looked
        // at, which lets them differ: content "a\n\n" against span "a\r\n" leaves position_ at 1
        // with only a break behind it, a match, while span "a\nb" leaves the b over and fails.
        if (mismatch_) return false;
        for (size_t i = position_; i < span_.size(); ++i) {
            if (span_[i] != '\r' && span_[i] != '\n') return false;
        }
        return true;
    }

protected:
    int_type overflow(int_type c) override {
        // Never reports failure, even after a mismatch, so the library runs to its end and total_
        // still comes to the full decoded size.
        CompareFlush();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    int sync() override {
        CompareFlush();
        return 0;
    }

private:
    void ResetPutArea() { setp(buffer_.get(), buffer_.get() + kStreamBufferSize); }

    void CompareFlush() {
        const char* end = pptr();
        for (const char* p = pbase(); p < end && !mismatch_; ++p) {
            // Breaks are only counted here and are checked once another byte follows. A CR counts
            // at once and an LF right after it is swallowed, so "\r\n\r" makes 2. lastWasCr_
            // outlives the flush, so a CRLF cut by the end of the buffer still counts once.
            if (*p == '\r') {
                lastWasCr_ = true;
                ++pendingBreaks_;
            } else if (*p == '\n') {
                if (lastWasCr_) {
                    lastWasCr_ = false;
                } else {
                    ++pendingBreaks_;
                }
            } else {
                lastWasCr_ = false;
                CompareByte(*p);
            }
        }
        total_ += static_cast<uint64_t>(end - pbase());
        ResetPutArea();
    }

    void CompareByte(char byte) {
        // Each pending break must meet one break in the span, where CRLF takes two bytes and a
        // lone CR or LF one. Content "a\nb" against span "a\r\nb": the a moves position_ to 1, the
        // break moves it to 3, and b is compared there.
        for (; pendingBreaks_ > 0; --pendingBreaks_) {
            if (position_ >= span_.size()) {
                mismatch_ = true;
                return;
            }
            if (span_[position_] == '\r') {
                ++position_;
                if (position_ < span_.size() && span_[position_] == '\n') ++position_;
            } else if (span_[position_] == '\n') {
                ++position_;
            } else {
                mismatch_ = true;
                return;
            }
        }
        if (position_ >= span_.size() || span_[position_] != byte) {
            mismatch_ = true;
            return;
        }
        ++position_;
    }

    std::string_view span_;
    std::unique_ptr<char[]> buffer_;
    uint64_t pendingBreaks_ = 0;
    bool lastWasCr_ = false;
    bool mismatch_ = false;
    size_t position_ = 0;
    uint64_t total_ = 0;
};

// Has the library write attachment `number` (from 0) into out; false, with the reason in the
// result, when it cannot.
bool ProduceAttachment(const MimeMessage& message, int32_t number, std::ostream& out,
                       std::string& name, AttachmentWriteResult& result) {
    // Exceptions end here as flags, so callers can still sync, close and record their counts.
    // bad_alloc must be caught ahead of its base class std::exception, or it would be reported as
    // a decoding failure.
    try {
        // The library's numbers run one higher: 0 becomes 1 and 4 becomes 5. Any negative number
        // becomes 0.
        const size_t libraryNumber = number < 0 ? 0 : static_cast<size_t>(number) + 1;
        message.WriteAttachment(libraryNumber, out, name);
        return true;
    } catch (const std::bad_alloc&) {
        result.out_of_memory = true;
    } catch (const std::exception& error) {
        result.decode_failed = true;
        result.error_text = error.what();
    } catch (...) {
        result.decode_failed = true;
    }
    return false;
}

// The raw copy of the library route: true when it decided the outcome (written, or failed).
bool TryRawCopy(const MimeMessage& message, int32_t number, std::string_view span,
                const std::filesystem::path& target, std::string& name,
                AttachmentWriteResult& result, bool& written) {
    RawCompareBuf compare(span);
    std::ostream out(&compare);
    const bool produced = ProduceAttachment(message, number, out, name, result);
    // The tail of the content is still in the put area; without this sync Matches would judge
    // without it and the total would come out short.
    compare.pubsync();
    result.decoded_bytes = compare.total();
    // Returning true with written false keeps the caller from trying the decoded route after a
    // failure; the target has not been touched.
    if (!produced) {
        written = false;
        return true;
    }
    if (!compare.Matches()) return false;

    platform::Descriptor file = OpenTarget(target);
    written = file.valid() && platform::WriteAll(file.get(), span);
    // Close stands first so that it runs even after a failed write.
    written = file.Close() && written;
    if (!written) {
        result.write_failed = true;
        return true;
    }
    // The two counts can differ: raw "a\r\nb" with decoded "a\nb" gives 4 bytes written and 3
    // decoded.
    result.bytes_written = span.size();
    result.raw_copy = true;
    return true;
}

bool WriteDecodedAttachment(const MimeMessage& message, int32_t number,
                            const std::filesystem::path& target, std::string& name,
                            AttachmentWriteResult& result) {
    platform::Descriptor file = OpenTarget(target);
    if (!file.valid()) {
        result.write_failed = true;
        return false;
    }
    FileSinkBuf sink(file.get());
    std::ostream out(&sink);
    const bool produced = ProduceAttachment(message, number, out, name, result);
    // The sink may hold up to 64 KiB that the file has not seen, so Flush has to come before
    // Close. Both run even when the library failed, and the counts then tell how much reached the
    // file.
    const bool flushed = sink.Flush();
    const bool closed = file.Close();
    result.bytes_written = sink.total();
    result.decoded_bytes = sink.total();
    if (!flushed || sink.failed() || out.fail() || !closed) result.write_failed = true;
    return produced && !result.write_failed;
}

// Decodes the span slice by slice with one decoder and writes each slice's output at once.
template <typename Decoder>
bool WriteDecodedSlices(std::string_view span, int fd, uint64_t& total) {
    // One decoder serves all slices, because a slice can end inside an encoded unit, such as a
    // base64 group of four characters, whose rest comes with the next slice.
    Decoder decoder;
    std::string decoded;
    size_t offset = 0;
    // The body of the loop runs once even for an empty span, so the decoder gets its Finish call
    // there too.
    do {
        const size_t length = std::min(kSliceSize, span.size() - offset);
        decoded.clear();
        decoder.Feed(span.data() + offset, length, decoded);
        offset += length;
        if (offset == span.size()) decoder.Finish(decoded);
        if (!platform::WriteAll(fd, decoded)) return false;
        total += decoded.size();
    } while (offset < span.size());
    return true;
}

// Decodes uuencoded text ("begin mode name" lines, data lines, "end") with the MIME library's
// filter, which keeps its state from one piece to the next.
class UudecodeStreamDecoder {
public:
    UudecodeStreamDecoder() {
        EnsureMimeLibrary();
        filter_ = g_mime_filter_basic_new(GMIME_CONTENT_ENCODING_UUENCODE, FALSE);
        // Reported by WriteBodySpanToFile as out_of_memory. The destructor does not run after
        // this, so it never meets a null filter.
        if (filter_ == nullptr) throw std::bad_alloc();
    }
    ~UudecodeStreamDecoder() { g_object_unref(filter_); }
    UudecodeStreamDecoder(const UudecodeStreamDecoder&) = delete;
    UudecodeStreamDecoder& operator=(const UudecodeStreamDecoder&) = delete;

    void Feed(const char* data, size_t length, std::string& out) { Run(data, length, out, false); }
    void Finish(std::string& out) { Run(nullptr, 0, out, true); }

private:
    void Run(const char* data, size_t length, std::string& out, bool complete) {
        // The filter takes a writable buffer, hence the copy. Finish passes a null pointer, which
        // std::string::assign must not be given.
        input_.assign(data == nullptr ? "" : data, length);
        char* result = nullptr;
        size_t resultLength = 0;
        size_t resultPrespace = 0;
        if (complete) {
            g_mime_filter_complete(filter_, input_.data(), input_.size(), 0, &result, &resultLength,
                                   &resultPrespace);
        } else {
            g_mime_filter_filter(filter_, input_.data(), input_.size(), 0, &result, &resultLength,
                                 &resultPrespace);
        }
        // The output lies in a buffer that belongs to the filter, so it is copied out before the
        // next call.
        if (result != nullptr) out.append(result, resultLength);
    }

    GMimeFilter* filter_ = nullptr;
    std::string input_;
};

// Writes the span of the text that starts at `start`, leaving out the bytes at the offsets
// listed in `skipped` (sorted), slice by slice.
bool WriteSpanWithout(std::string_view span, size_t start, const std::vector<size_t>& skipped,
                      int fd, uint64_t& total) {
    // The listed offsets count from the start of the whole text, not of the span. Those ahead of
    // the body are passed over here; after that `next` only moves forward, across all slices.
    auto next = std::lower_bound(skipped.begin(), skipped.end(), start);
    std::string slice;
    size_t offset = 0;
    while (offset < span.size()) {
        const size_t length = std::min(kSliceSize, span.size() - offset);
        slice.clear();
        size_t copied = offset;
        const size_t end = offset + length;
        for (; next != skipped.end() && *next < start + end; ++next) {
            // With start 100, a skipped offset of 103 and a span of 8 bytes, `at` is 3: bytes 0 to
            // 2 are appended, copied becomes 4, and the tail adds bytes 4 to 7, so 7 bytes are
            // written. The offsets must be distinct, since a repeated one would make `at` smaller
            // than copied.
            const size_t at = *next - start;
            slice.append(span.data() + copied, at - copied);
            copied = at + 1;
        }
        slice.append(span.data() + copied, end - copied);
        if (!platform::WriteAll(fd, slice)) return false;
        total += slice.size();
        offset = end;
    }
    return true;
}

}  // namespace

bool WriteAttachmentToFile(const MimeMessage& message, int32_t number, std::string_view text,
                           const std::vector<MimePartRecord>& rawParts, bool partsLineUp,
                           const std::filesystem::path& target, std::string& name,
                           AttachmentWriteResult& result) {
    result = AttachmentWriteResult{};
    name.clear();
    try {
        if (partsLineUp && number >= 0 && static_cast<size_t>(number) < rawParts.size()) {
            const MimePartRecord& part = rawParts[static_cast<size_t>(number)];
            // A body start of 0 means the part has no body.
            if (part.bodyStart > 0 && SpanInside(text, part.bodyStart, part.bodyLength)) {
                const std::string_view span = text.substr(part.bodyStart, part.bodyLength);
                bool written = false;
                if (TryRawCopy(message, number, span, target, name, result, written)) {
                    return written;
                }
                // The comparison has set decoded_bytes and may have set the name; both start over
                // because the library now runs a second time.
                result = AttachmentWriteResult{};
                name.clear();
            }
        }
        return WriteDecodedAttachment(message, number, target, name, result);
    } catch (const std::bad_alloc&) {
        result.out_of_memory = true;
        return false;
    }
}

bool WriteBodySpanToFile(std::string_view text, const MimePartRecord& part,
                         const std::filesystem::path& target, AttachmentWriteResult& result,
                         const std::vector<size_t>* addedCarriageReturns) {
    result = AttachmentWriteResult{};
    if (!SpanInside(text, part.bodyStart, part.bodyLength)) {
        result.decode_failed = true;
        result.error_text = "attachment body outside the message text";
        return false;
    }
    const int32_t encoding = part.encoding;
    // Checked before OpenTarget, so a refused encoding leaves an existing target as it was.
    if (encoding != kEncodingIdentity && encoding != kEncodingBase64 &&
        encoding != kEncodingQuotedPrintable && encoding != kEncodingUuencode) {
        result.decode_failed = true;
        result.error_text = "unsupported Content-Transfer-Encoding";
        return false;
    }
    platform::Descriptor file = OpenTarget(target);
    if (!file.valid()) {
        result.write_failed = true;
        return false;
    }
    const std::string_view span = text.substr(part.bodyStart, part.bodyLength);
    uint64_t total = 0;
    bool written = false;
    try {
        if (encoding == kEncodingIdentity && addedCarriageReturns != nullptr &&
            !addedCarriageReturns->empty()) {
            written =
                WriteSpanWithout(span, part.bodyStart, *addedCarriageReturns, file.get(), total);
        } else if (encoding == kEncodingIdentity) {
            written = platform::WriteAll(file.get(), span);
            total = span.size();
        } else if (encoding == kEncodingBase64) {
            written = WriteDecodedSlices<Base64StreamDecoder>(span, file.get(), total);
        } else if (encoding == kEncodingUuencode) {
            written = WriteDecodedSlices<UudecodeStreamDecoder>(span, file.get(), total);
        } else {
            written = WriteDecodedSlices<QuotedPrintableStreamDecoder>(span, file.get(), total);
        }
    } catch (const std::bad_alloc&) {
        file.Close();
        result.out_of_memory = true;
        return false;
    }
    written = file.Close() && written;
    if (!written) {
        result.write_failed = true;
        return false;
    }
    // Text without any uuencoded data decodes to nothing and would otherwise pass as an empty
    // attachment. A body that is itself empty does succeed, with an empty file. The error_code
    // overload keeps a failed removal from throwing.
    if (encoding == kEncodingUuencode && total == 0 && !span.empty()) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        result.decode_failed = true;
        result.error_text = "no uuencoded file in the attachment body";
        return false;
    }
    result.bytes_written = total;
    result.decoded_bytes = total;
    result.raw_copy = encoding == kEncodingIdentity;
    return true;
}

}  // namespace mail
