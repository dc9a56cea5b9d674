#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mail/summaries/summary_record.h"
#include "mail/text/charsets.h"

namespace mail {

class CompoundFile;

// The code page of 8-bit strings that carry none of their own. Windows takes the system's ANSI
// code page; Linux has no such setting, so it is the Western one.
inline constexpr uint32_t kSystemAnsiCodePage = kCodePageWindows1252;

// What the summary takes from the property table "__properties_version1.0" of the top-level
// message (a 32-byte header, then 16-byte entries: tag, flags, 8-byte value).
struct MsgPropertyTableFacts {
    bool found = false;  // the table holds at least its header
    uint64_t submitTime = 0;
    uint64_t deliveryTime = 0;
    uint64_t creationTime = 0;
    std::optional<uint32_t> messageCodePage;   // 0x3FFD
    std::optional<uint32_t> messageLocale;     // 0x3FF1
    std::optional<uint32_t> internetCodePage;  // 0x3FDE
};

MsgPropertyTableFacts ReadMsgPropertyTable(std::string_view table);

// The code page of the 8-bit string streams: the message code page; else the ANSI code page of
// the message locale, which is what the writing system took for them; else the internet code
// page, which names the body's charset and is only a guess for the strings; else the ANSI code
// page of this system.
uint32_t EightBitStringCodePage(const MsgPropertyTableFacts& facts);

// Reads the string property of that id: the Unicode stream "__substg1.0_XXXX001F" (UTF-16LE)
// when there is one within the limit, else the 8-bit stream "__substg1.0_XXXX001E" converted
// from the code page (from the ANSI code page when the code page is unknown here). Trailing NULs
// are removed. False, with the text empty, when neither stream can be read.
bool ReadStringProperty(const CompoundFile& file, uint16_t propertyId, uint32_t codePage,
                        uint64_t limit, std::u16string& text);

// Sets the record's date from a FILETIME (100 ns units since 1601-01-01 UTC) as UTC with an
// offset of 0. False, leaving the record alone, for 0, for values Windows cannot convert, and for
// years before 1602.
bool FileTimeToSummaryDate(uint64_t fileTime, SummaryRecord& summary);

}  // namespace mail
