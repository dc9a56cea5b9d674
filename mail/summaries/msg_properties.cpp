#include "mail/summaries/msg_properties.h"

#include <cstdio>

#include "mail/summaries/compound_file.h"
#include "mail/summaries/locale_code_pages.h"
#include "mail/summaries/summary_fields.h"
#include "mail/text/utf8.h"

namespace mail {

namespace {

constexpr size_t kTableHeaderSize = 32;
constexpr size_t kTableEntrySize = 16;

constexpr uint32_t kTagClientSubmitTime = 0x00390040;
constexpr uint32_t kTagMessageDeliveryTime = 0x0E060040;
constexpr uint32_t kTagCreationTime = 0x30070040;
constexpr uint32_t kTagMessageCodePage = 0x3FFD0003;
constexpr uint32_t kTagMessageLocale = 0x3FF10003;
constexpr uint32_t kTagInternetCodePage = 0x3FDE0003;

uint32_t ReadLittleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

uint64_t ReadLittleEndian64(std::string_view bytes, size_t at) {
    return ReadLittleEndian32(bytes, at) |
           (static_cast<uint64_t>(ReadLittleEndian32(bytes, at + 4)) << 32);
}

std::string StreamName(uint16_t propertyId, uint16_t propertyType) {
    char name[32];
    std::snprintf(name, sizeof name, "__substg1.0_%04X%04X", static_cast<unsigned>(propertyId),
                  static_cast<unsigned>(propertyType));
    return name;
}

std::u16string Utf16LeBytesToText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
}

// 8-bit text to UTF-8. The converter hands back bytes it has no table for unchanged; when those
// are not UTF-8, the code page was unknown and the ANSI code page reads them instead.
std::string EightBitToUtf8(std::string_view bytes, uint32_t codePage) {
    std::string text = CodePageToUtf8(bytes, codePage);
    if (!IsWellFormedUtf8(text) && codePage != kSystemAnsiCodePage) {
        text = CodePageToUtf8(bytes, kSystemAnsiCodePage);
    }
    return text;
}

// Days since 1970-01-01 to a Gregorian date.
void CivilFromDays(int64_t days, int64_t& year, int32_t& month, int32_t& day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

MsgPropertyTableFacts ReadMsgPropertyTable(std::string_view table) {
    MsgPropertyTableFacts facts;
    if (table.size() < kTableHeaderSize) return facts;
    facts.found = true;
    for (size_t at = kTableHeaderSize; at + kTableEntrySize <= table.size();
         at += kTableEntrySize) {
        uint32_t tag = ReadLittleEndian32(table, at);
        size_t value = at + 8;
        switch (tag) {
            case kTagClientSubmitTime:
                facts.submitTime = ReadLittleEndian64(table, value);
                break;
            case kTagMessageDeliveryTime:
                facts.deliveryTime = ReadLittleEndian64(table, value);
                break;
            case kTagCreationTime:
                facts.creationTime = ReadLittleEndian64(table, value);
                break;
            case kTagMessageCodePage:
                facts.messageCodePage = ReadLittleEndian32(table, value);
                break;
            case kTagMessageLocale:
                facts.messageLocale = ReadLittleEndian32(table, value);
                break;
            case kTagInternetCodePage:
                facts.internetCodePage = ReadLittleEndian32(table, value);
                break;
            default:
                break;
        }
    }
    return facts;
}

uint32_t EightBitStringCodePage(const MsgPropertyTableFacts& facts) {
    if (facts.messageCodePage) return *facts.messageCodePage;
    if (facts.messageLocale) {
        if (std::optional<uint32_t> codePage = AnsiCodePageOfLocale(*facts.messageLocale)) {
            return *codePage;
        }
    }
    return facts.internetCodePage.value_or(kSystemAnsiCodePage);
}

bool ReadStringProperty(const CompoundFile& file, uint16_t propertyId, uint32_t codePage,
                        uint64_t limit, std::u16string& text) {
    text.clear();
    std::string bytes;
    if (file.ReadStream(StreamName(propertyId, 0x001F), limit, bytes)) {
        text = Utf16LeBytesToText(bytes);
    } else if (file.ReadStream(StreamName(propertyId, 0x001E), limit, bytes)) {
        text = Utf8ToUtf16(EightBitToUtf8(bytes, codePage));
    } else {
        return false;
    }
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return true;
}

bool FileTimeToSummaryDate(uint64_t fileTime, SummaryRecord& summary) {
    // Windows refuses FILETIME values with the top bit set.
    if (fileTime == 0 || fileTime > 0x7FFFFFFFFFFFFFFFull) return false;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kSecondsPerDay = 86'400;
    constexpr int64_t kDaysFrom1601To1970 = 134'774;
    int64_t seconds = static_cast<int64_t>(fileTime) / kTicksPerSecond;
    int64_t days = seconds / kSecondsPerDay;
    int64_t secondOfDay = seconds % kSecondsPerDay;
    int64_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    CivilFromDays(days - kDaysFrom1601To1970, year, month, day);
    if (year < 1602) return false;
    return SetSummaryDate(
        summary, static_cast<int32_t>(year), month, day, static_cast<int32_t>(secondOfDay / 3600),
        static_cast<int32_t>(secondOfDay / 60 % 60), static_cast<int32_t>(secondOfDay % 60), 0);
}

}  // namespace mail
