/*
 * Turns text in many encodings into UTF-8, chosen by code page number or by charset name. A name
 * is first mapped to a number, and the number picks the route: UTF-8 is repaired, Windows-1252
 * goes through a table here, and the rest goes through iconv. Converters are cached per thread and
 * reused, so each conversion starts by resetting its converter. The two entry points differ when
 * no converter exists: CodePageToUtf8 returns the bytes as they are, while CharsetToUtf8 falls
 * back to EnsureUtf8.
 */
#include "mail/text/charsets.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"

namespace mail {
namespace {

constexpr uint32_t kCodePageUtf16Le = 1200;
constexpr uint32_t kCodePageUtf16Be = 1201;
constexpr uint32_t kCodePageUtf32Le = 12000;
constexpr uint32_t kCodePageUtf32Be = 12001;
constexpr uint32_t kCodePageUtf7 = 65000;

// Names that real mail declares for code pages the numbering rules below cannot reach.
struct NamedCodePage {
    std::string_view name;
    uint32_t codePage;
};
// Names are compared after lower-casing, so entries must be lower-case. Plain "utf-16" counts as
// big-endian unless the text begins with a byte-order mark that says otherwise.
constexpr NamedCodePage kNamedCodePages[] = {
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"windows-31j", 932},
    {"x-sjis", 932},
    {"euc-jp", 20932},
    {"iso-2022-jp", 50220},
    {"gb2312", 936},
    {"gbk", 936},
    {"gb18030", 54936},
    {"big5", 950},
    {"euc-kr", 51949},
    {"ks_c_5601-1987", 949},
    {"utf-16", kCodePageUtf16Be},
    {"utf-16be", kCodePageUtf16Be},
    {"utf-16le", kCodePageUtf16Le},
    {"utf-7", kCodePageUtf7},
    {"utf7", kCodePageUtf7},
    {"unicode-1-1-utf-7", kCodePageUtf7},
    {"x-unicode-2-0-utf-7", kCodePageUtf7},
};

// Reads a signed decimal number the way atoi does: blanks, a sign, then digits.
long ReadNumber(std::string_view text) {
    // strtol needs a terminating NUL, which a view does not promise. Text without digits gives 0,
    // and a number too large gives the limit of long; the callers' range checks turn both away.
    std::string copy(text.substr(0, 32));
    return std::strtol(copy.c_str(), nullptr, 10);
}

// Windows-1252, bytes 0x80-0x9F (glibc's CP1252 rejects the five undefined ones).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // One byte can become three: 0x80 is U+20AC, written as E2 82 AC. The reserve above is
            // therefore only an estimate.
            AppendUtf8(out, Windows1252Character(byte));
        }
    }
    return out;
}

// The iconv name of a code page; empty when we have none.
std::string IconvName(uint32_t codePage) {
    switch (codePage) {
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 932:
            return "CP932";
        case 936:
            return "GBK";
        case 949:
            return "CP949";
        case 950:
            return "BIG5";
        case 54936:
            return "GB18030";
        case 20932:
        case 51932:
            return "EUC-JP";
        case 51949:
            return "EUC-KR";
        case 50220:
        case 50221:
        case 50222:
            return "ISO-2022-JP";
        case kCodePageUtf16Le:
            return "UTF-16LE";
        case kCodePageUtf16Be:
            return "UTF-16BE";
        case kCodePageUtf32Le:
            return "UTF-32LE";
        case kCodePageUtf32Be:
            return "UTF-32BE";
        case 20127:
            return "ASCII";
        case kCodePageUtf7:
            return "UTF-7";
        default:
            break;
    }
    // The part number is the distance from 28590: 28605 gives "ISO-8859-15".
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    // This must stay after the switch, because 932, 936, 949, 950, 1200 and 1201 also lie in this
    // range but need the names given there.
    if (codePage >= 437 && codePage <= 1258) return "CP" + std::to_string(codePage);
    return {};
}

// Closes the cached converters when their thread ends. unique_ptr does not call it for the null
// entries that mark unknown code pages.
struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// Converters are costly to open; each thread keeps the ones it used.
iconv_t ConverterFor(uint32_t codePage) {
    // An iconv descriptor carries conversion state, so two threads must not use one at the same
    // time.
    thread_local std::map<uint32_t, IconvHandle> converters;
    auto found = converters.find(codePage);
    if (found != converters.end()) return static_cast<iconv_t>(found->second.get());
    std::string name = IconvName(codePage);
    iconv_t handle =
        name.empty() ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", name.c_str());
    // iconv_open reports failure as -1, not null. The failure is cached as null, so the same code
    // page is not tried again on this thread.
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        converters.emplace(codePage, nullptr);
        return nullptr;
    }
    converters.emplace(codePage, IconvHandle(handle));
    return handle;
}

// The bytes of one code unit: what a bad sequence is skipped by, so the rest stays aligned.
size_t CodeUnitWidth(uint32_t codePage) {
    switch (codePage) {
        case kCodePageUtf16Le:
        case kCodePageUtf16Be:
            return 2;
        case kCodePageUtf32Le:
        case kCodePageUtf32Be:
            return 4;
        default:
            return 1;
    }
}

// Converts with iconv; a code unit the code page cannot read becomes U+FFFD and the walk goes on.
bool IconvToUtf8(iconv_t converter, size_t unitWidth, std::string_view text, std::string& out) {
    // The converter is reused and may still hold the shift state of the previous text, for example
    // in ISO-2022-JP.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[8192];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is looked at, because the output made ahead of an error is
        // valid. iconv has moved in and inLeft past what it consumed.
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1)) continue;
        // The buffer was full; the next round starts with it empty and goes on from the same input
        // position.
        if (errno == E2BIG) continue;
        if (errno == EILSEQ) {
            AppendUtf8(out, 0xFFFD);
            // iconv stops at the start of the bad sequence, so skipping is what keeps the loop
            // moving. The minimum keeps inLeft from wrapping below zero when less than a whole
            // unit is left.
            const size_t skipped = std::min(unitWidth, inLeft);
            in += skipped;
            inLeft -= skipped;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else {  // EINVAL: a sequence cut off by the end
            AppendUtf8(out, 0xFFFD);
            break;
        }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &outPtr, &outLeft);  // shift states back to the start
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
}

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
    // Byte 0x80 is entry 0 of the table and 0x9F is entry 31.
    if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
    return byte;
}

uint32_t CodePageFromCharset(std::string_view charset) {
    std::string name = ToLowerAscii(TrimSpaceView(charset));
    // ASCII is a subset of UTF-8, so both share one answer, as does a missing charset.
    if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" ||
        name == "ascii") {
        return kCodePageUtf8;
    }
    if (name == "koi8-r") return 20866;
    if (name == "koi8-u") return 21866;
    // Looked up before the number rules: "windows-31j" would otherwise be read as 31, fall out of
    // range and end as UTF-8.
    for (const auto& named : kNamedCodePages) {
        if (name == named.name) return named.codePage;
    }
    // "windows-1251" gives 1251 and "cp850" gives 850. A number out of range falls through to the
    // UTF-8 answer at the end.
    if (name.rfind("windows-", 0) == 0 || name.rfind("cp", 0) == 0) {
        size_t digit = name.find_first_of("0123456789");
        if (digit != std::string::npos) {
            long number = ReadNumber(std::string_view(name).substr(digit));
            if (number >= 437 && number <= 65001) return static_cast<uint32_t>(number);
        }
    }
    constexpr std::string_view kIso = "iso-8859-";
    if (name.rfind(kIso, 0) == 0) {
        // Reading stops at the first non-digit, so "iso-8859-8-i" gives 8 and thus 28598.
        long number = ReadNumber(std::string_view(name).substr(kIso.size()));
        if (number >= 1 && number <= 16) return static_cast<uint32_t>(28590 + number);
    }
    return kCodePageUtf8;
}

std::string CodePageToUtf8(std::string_view text, uint32_t codePage) {
    if (text.empty()) return std::string(text);
    if (codePage == kCodePageUtf8) return RepairUtf8(text);
    if (codePage == kCodePageWindows1252) return Windows1252ToUtf8(text);
    if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
        // A byte-order mark decides over the declared order, and is not part of the text.
        if (text.size() >= 2 && text.substr(0, 2) == "\xFF\xFE") {
            codePage = kCodePageUtf16Le;
            text.remove_prefix(2);
        } else if (text.size() >= 2 && text.substr(0, 2) == "\xFE\xFF") {
            // With 1200 declared, the bytes FE FF 00 41 switch to big-endian and leave 00 41, the
            // letter "A".
            codePage = kCodePageUtf16Be;
            text.remove_prefix(2);
        }
    }
    // Fetched only now, since the mark may have changed the code page.
    iconv_t converter = ConverterFor(codePage);
    if (converter == nullptr) return std::string(text);
    std::string out;
    IconvToUtf8(converter, CodeUnitWidth(codePage), text, out);
    return out;
}

std::string CharsetToUtf8(std::string_view text, std::string_view charset) {
    uint32_t codePage = CodePageFromCharset(charset);
    if (codePage == kCodePageUtf8) return EnsureUtf8(text);
    // Checked here because CodePageToUtf8 would return the raw bytes, which need not be UTF-8.
    // Windows-1252 is exempt, as it is converted without iconv.
    if (ConverterFor(codePage) == nullptr && codePage != kCodePageWindows1252) {
        return EnsureUtf8(text);
    }
    return CodePageToUtf8(text, codePage);
}

std::string EnsureUtf8(std::string_view text) {
    // The bytes C3 A9 are well-formed and stay as they are; a lone E9 is not, and becomes C3 A9
    // through Windows-1252.
    if (IsWellFormedUtf8(text)) return std::string(text);
    return Windows1252ToUtf8(text);
}

}  // namespace mail
