/*
 * Reads a language file into a table of UTF-8 keys and UTF-16 texts. The bytes pass from a
 * size-capped read through decoding by byte-order mark to a split into lines, where a line adds at
 * most one entry. A file that cannot be read gives nullopt, while a readable one without entries
 * gives an empty table and a log line.
 */
#include "app/texts/language_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/log/app_log.h"
#include "app/texts/text_codec.h"
#include "platform/files.h"

namespace app::texts {
namespace {

std::u16string DecodeLanguageFile(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToUtf16(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16Bytes(bytes.substr(2), true);
    if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16Bytes(bytes.substr(2), false);
    // Without a mark the bytes count as little-endian UTF-16, so a UTF-8 file needs its mark.
    return DecodeUtf16Bytes(bytes, false);
}

bool IsAsciiSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (size_t at = text.find(from); at != std::u16string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void AddLine(TextTable& table, std::u16string_view line) {
    const size_t equals = line.find(u'=');
    // The first equals sign divides the line: "A=b=c" gives key A and text "b=c". Lines without
    // one, or starting with one, are skipped.
    if (line.empty() || equals == std::u16string_view::npos || equals == 0) return;
    std::u16string value(line.substr(equals + 1));
    ReplaceAll(value, u"\\r", u"\r");
    ReplaceAll(value, u"\\n", u"\n");
    // Only the key is trimmed; blanks around the text belong to it. A repeated key keeps its last
    // text.
    table[Utf16ToUtf8(Trim(line.substr(0, equals)))] = std::move(value);
}

// Reads at most the cap; nullopt for anything that is no regular file, a read error, or more.
std::optional<std::string> ReadCapped(const std::filesystem::path& path) {
    platform::Descriptor file = platform::OpenRegularFileForReading(path);
    if (!file.valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxLanguageFileBytes) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
        // The file may have grown since fstat, so the cap is checked again on what was really
        // read.
        if (bytes.size() > kMaxLanguageFileBytes) return std::nullopt;
    }
    return bytes;
}

}  // namespace

TextTable ParseLanguageFile(std::string_view bytes) {
    // The views below point into this string, so it must outlive the loop.
    const std::u16string text = DecodeLanguageFile(bytes);
    TextTable table;
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        if (end != std::u16string_view::npos && !line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        AddLine(table, line);
    }
    return table;
}

std::optional<TextTable> ReadLanguageFile(const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadCapped(path);
    if (!bytes) return std::nullopt;
    TextTable table = ParseLanguageFile(*bytes);
    if (table.empty()) {
        app::LogEvent("lang.nokeys", "file=%s bytes=%zu", path.c_str(), bytes->size());
    }
    return table;
}

}  // namespace app::texts
