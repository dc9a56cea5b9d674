#include "mail/message/transport_headers.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <exception>
#include <optional>
#include <string>

#include "mail/message/address_list.h"
#include "mail/message/find_header_block.h"
#include "mail/message/header_block.h"
#include "mail/message/message_date.h"
#include "mail/message/summary_fields.h"
#include "mail/text/charsets.h"
#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"

namespace mail {

namespace {

constexpr std::string_view kMailHeadersLine = "microsoft mail internet headers";

std::string DecodeBase64(std::string_view text, bool& ok) {
    std::string out;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=') {
            break;
        } else {
            ok = false;
            return {};
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

std::string DecodeQ(std::string_view text, bool& ok) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '_') {
            out.push_back(' ');
        } else if (c == '=') {
            int high = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                ok = false;
                return {};
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// RFC 2047 encoded words decoded to UTF-8. White space between two encoded words is dropped, and
// the bytes of adjacent words in one charset are converted together, so a character split across
// two words survives. A malformed word stays as written.
std::string DecodeHeaderWords(std::string_view text) {
    std::string out;
    std::string pendingBytes;
    std::string pendingCharset;
    auto flushWords = [&] {
        if (!pendingBytes.empty()) out += CharsetToUtf8(pendingBytes, pendingCharset);
        pendingBytes.clear();
        pendingCharset.clear();
    };
    size_t pos = 0;
    size_t plainStart = 0;
    bool lastWasWord = false;
    while (pos < text.size()) {
        size_t start = text.find("=?", pos);
        if (start == std::string_view::npos) break;
        size_t charsetEnd = text.find('?', start + 2);
        bool ok = charsetEnd != std::string_view::npos && charsetEnd + 2 < text.size() &&
                  text[charsetEnd + 2] == '?';
        size_t end = ok ? text.find("?=", charsetEnd + 3) : std::string_view::npos;
        if (end == std::string_view::npos) {
            pos = start + 2;
            continue;
        }
        std::string_view charset = text.substr(start + 2, charsetEnd - start - 2);
        if (size_t star = charset.find('*'); star != std::string_view::npos) {
            charset = charset.substr(0, star);
        }
        char encoding = text[charsetEnd + 1];
        std::string_view encoded = text.substr(charsetEnd + 3, end - charsetEnd - 3);
        std::string bytes;
        if (encoding == 'B' || encoding == 'b') {
            bytes = DecodeBase64(encoded, ok);
        } else if (encoding == 'Q' || encoding == 'q') {
            bytes = DecodeQ(encoded, ok);
        } else {
            ok = false;
        }
        if (!ok || charset.empty()) {
            pos = start + 2;
            continue;
        }

        std::string_view between = text.substr(plainStart, start - plainStart);
        bool onlySpace = TrimSpaceView(between).empty();
        if (!(lastWasWord && onlySpace)) {
            flushWords();
            out += between;
        }
        std::string lowerCharset = ToLowerAscii(charset);
        if (lowerCharset != pendingCharset) flushWords();
        pendingCharset = lowerCharset;
        pendingBytes += bytes;
        lastWasWord = true;
        pos = end + 2;
        plainStart = pos;
    }
    flushWords();
    out += text.substr(plainStart);
    return out;
}

// The summary's sender from a mailbox: the decoded display name (cleared when it begins with
// "/") and the address when it is usable.
void FillSender(const MailAddress& mailbox, MessageSummary& summary) {
    summary.sender_name = CollapseWhiteSpace(Utf8ToUtf16(DecodeHeaderWords(mailbox.name)));
    if (!summary.sender_name.empty() && summary.sender_name.front() == u'/') {
        summary.sender_name.clear();
    }
    std::u16string address = Utf8ToUtf16(mailbox.address);
    summary.sender_address = IsUsableAddress(address) ? address : std::u16string();
}

// The date as the sender wrote it (UTC plus the sender's offset), with that offset.
void FillDate(std::string_view value, MessageSummary& summary) {
    MessageDate date = ParseMessageDate(value);
    if (!date.valid()) return;
    try {
        boost::posix_time::ptime local = date.utc + boost::posix_time::seconds(date.offsetSeconds);
        boost::gregorian::date day = local.date();
        boost::posix_time::time_duration time = local.time_of_day();
        SetSummaryDate(summary, day.year(), day.month(), day.day(),
                       static_cast<int32_t>(time.hours()), static_cast<int32_t>(time.minutes()),
                       static_cast<int32_t>(time.seconds()), date.offsetSeconds / 60);
    } catch (const std::exception&) {
        // A moment outside the calendar's range leaves the summary without a date.
    }
}

}  // namespace

bool SummarizeTransportHeaders(std::string_view headers, MessageSummary& summary) {
    if (StartsWithNoCase(headers, kMailHeadersLine)) {
        size_t lineFeed = headers.find('\n');
        headers =
            lineFeed == std::string_view::npos ? std::string_view() : headers.substr(lineFeed + 1);
    }
    std::optional<std::string_view> blockText = FindHeaderBlock(headers);
    if (!blockText) return false;
    HeaderBlock block = ReadHeaderBlock(*blockText);

    if (const std::string* subject = FindHeaderValue(block.fields, "subject")) {
        summary.subject = CollapseWhiteSpace(Utf8ToUtf16(DecodeHeaderWords(*subject)));
    }
    if (const std::string* from = FindHeaderValue(block.fields, "from")) {
        MailAddressList mailboxes = ParseAddressList(*from);
        if (!mailboxes.empty()) FillSender(mailboxes.front(), summary);
    }
    if (summary.sender_name.empty() && summary.sender_address.empty()) {
        if (const std::string* sender = FindHeaderValue(block.fields, "sender")) {
            MailAddressList mailboxes = ParseAddressList(*sender);
            if (!mailboxes.empty()) FillSender(mailboxes.front(), summary);
        }
    }
    if (const std::string* dateText = FindHeaderValue(block.fields, "date")) {
        FillDate(*dateText, summary);
    }
    return true;
}

}  // namespace mail
