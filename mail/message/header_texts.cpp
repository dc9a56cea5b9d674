/*
 * Turns the addresses, date and subject of a message into display text. Names and subjects pass
 * through DecodeEncodedWords, and FormatAddressList joins what FormatAddress makes of each
 * mailbox. Dates are first moved to the sender's clock by ToSenderLocalTime and then printed with
 * fixed English names, independent of the locale.
 */
#include "mail/message/header_texts.h"

#include <cstdio>
#include <cstdlib>

#include "mail/message/message_date.h"
#include "mail/message/mime_message.h"
#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"

namespace mail {

// "Name <address>", "Name", "<address>" or "", by which parts are present; a placeholder address
// counts as absent.
static std::string FormatAddress(const MailAddress& address);

bool HasEncodedWord(std::string_view text) { return text.find("=?") != std::string_view::npos; }

std::string DecodeEncodedWords(std::string_view text) {
    // Text without "=?" skips the decoder and is only made valid UTF-8.
    if (!HasEncodedWord(text)) return EnsureUtf8(text);
    return DecodeHeaderText(text);
}

bool IsPlaceholderAddress(std::string_view address) {
    return address == kUnknownSenderAddress || address == kLocalInvalidAddress ||
           address == kUnknownLocalAddress;
}

std::string FormatAddress(const MailAddress& address) {
    std::string name = DecodeEncodedWords(address.name);
    // The raw address is compared, before any conversion. A placeholder with a name shows just the
    // name, and one without a name gives an empty text.
    std::string addr =
        IsPlaceholderAddress(address.address) ? std::string() : EnsureUtf8(address.address);
    if (!name.empty() && !addr.empty()) return name + " <" + addr + ">";
    if (!name.empty()) return name;
    if (!addr.empty()) return "<" + addr + ">";
    return {};
}

std::string FormatAddressList(const MailAddressList& list) {
    std::string joined;
    for (const auto& address : list) {
        std::string text = FormatAddress(address);
        // Skipped before the separator is added, so an empty mailbox leaves no stray ", ".
        if (text.empty()) continue;
        if (!joined.empty()) joined += ", ";
        joined += text;
    }
    return joined;
}

std::string FormatRfc2822Date(const MessageDate& date) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto local = ToSenderLocalTime(date);
    // These checks guard the table lookups below: weekday indexes from 0, month from 1.
    if (!local || local->weekday < 0 || local->weekday > 6 || local->month < 1 ||
        local->month > 12) {
        return {};
    }
    // The sign is printed separately, because the hours alone would lose it: -1800 seconds gives
    // 30 minutes, then hour 0 and "-0030". Likewise -19800 gives 330 minutes and "-0530".
    const int offsetMinutes = std::abs(date.offsetSeconds) / 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d",
                  kWeekdays[local->weekday], static_cast<int>(local->day),
                  kMonths[local->month - 1], static_cast<int>(local->year),
                  static_cast<int>(local->hour), static_cast<int>(local->minute),
                  static_cast<int>(local->second), date.offsetSeconds < 0 ? '-' : '+',
                  offsetMinutes / 60, offsetMinutes % 60);
    return buffer;
}

std::string FormatRfc2822Date(const MimeMessage& message) {
    return FormatRfc2822Date(message.date());
}

std::string DecodedSubject(const MimeMessage& message) {
    return DecodeEncodedWords(message.subject());
}

}  // namespace mail
