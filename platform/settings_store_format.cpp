#include "platform/settings_store_format.h"

#include <cstdint>
#include <optional>

#include "platform/settings_store_utf16.h"

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// Reads a quoted, escaped text at the start of rest and moves rest past it.
std::optional<std::string> ReadQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') return std::nullopt;
    std::string text;
    for (size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '\\' && rest[i + 1] != '"')) {
                return std::nullopt;
            }
            text.push_back(rest[++i]);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        text.push_back(c);
    }
    return std::nullopt;
}

std::optional<uint64_t> ReadHexNumber(std::string_view digits, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    uint64_t number = 0;
    for (char c : digits) {
        const int value = HexValue(c);
        if (value < 0) return std::nullopt;
        number = (number << 4) | static_cast<uint64_t>(value);
    }
    return number;
}

// "01,ff,..." (blanks allowed after a comma); "" is no bytes.
std::optional<std::string> ReadHexBytes(std::string_view list) {
    std::string bytes;
    if (list.empty()) return bytes;
    while (true) {
        if (list.size() < 2) return std::nullopt;
        const int high = HexValue(list[0]);
        const int low = HexValue(list[1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>((high << 4) | low));
        list.remove_prefix(2);
        if (list.empty()) return bytes;
        if (list.front() != ',') return std::nullopt;
        list.remove_prefix(1);
        while (!list.empty() && (list.front() == ' ' || list.front() == '\t'))
            list.remove_prefix(1);
    }
}

std::optional<SettingValue> ReadValue(std::string_view text) {
    if (!text.empty() && text.front() == '"') {
        std::string_view rest = text;
        const auto quoted = ReadQuoted(rest);
        if (!quoted || !rest.empty()) return std::nullopt;
        const auto units = settings_text::Utf8ToUtf16(*quoted);
        if (!units) return std::nullopt;
        return SettingValue::String(*units);
    }
    auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
        return text.substr(prefix.size());
    };
    if (const auto digits = after("dword:")) {
        const auto number = ReadHexNumber(*digits, 8);
        if (!number) return std::nullopt;
        return SettingValue::Dword(static_cast<uint32_t>(*number));
    }
    if (const auto digits = after("qword:")) {
        const auto number = ReadHexNumber(*digits, 16);
        if (!number) return std::nullopt;
        return SettingValue::Qword(*number);
    }
    if (const auto list = after("hex(1):")) {
        const auto bytes = ReadHexBytes(*list);
        if (!bytes) return std::nullopt;
        return SettingValue::TextBytes(*bytes);
    }
    if (const auto list = after("hex:")) {
        const auto bytes = ReadHexBytes(*list);
        if (!bytes) return std::nullopt;
        return SettingValue::Binary(*bytes);
    }
    return std::nullopt;
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) out.push_back(',');
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0xF]);
    }
}

void AppendHexNumber(std::string& out, std::string_view littleEndian) {
    for (size_t i = littleEndian.size(); i-- > 0;) {
        const auto byte = static_cast<unsigned char>(littleEndian[i]);
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0xF]);
    }
}

// The UTF-8 form of text bytes that are one clean terminated UTF-16 string without control
// characters (so that it fits on one line and reads back to the same bytes).
std::optional<std::string> CleanStringText(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    for (size_t i = 0; i + 2 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit < 0x20 || unit == 0x7F) return std::nullopt;
        units.push_back(unit);
    }
    if (bytes[bytes.size() - 2] != '\0' || bytes[bytes.size() - 1] != '\0') return std::nullopt;
    return settings_text::Utf16ToUtf8(units);
}

}  // namespace

bool IsValidSettingName(std::string_view name) {
    return !HasControlCharacter(name) && settings_text::Utf8ToUtf16(name).has_value();
}

ParsedSettingsFile ParseSettingsFile(std::string_view text) {
    ParsedSettingsFile parsed;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = TrimLineEnd(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kSettingsFileHeader) return parsed;
            parsed.headerFound = true;
            continue;
        }
        if (line.empty()) continue;
        std::string_view rest = line;
        const auto name = ReadQuoted(rest);
        std::optional<SettingValue> value;
        if (name && !name->empty() && IsValidSettingName(*name) && !rest.empty() &&
            rest.front() == '=') {
            value = ReadValue(rest.substr(1));
        }
        if (!value) {
            parsed.malformedLines.push_back(lineNumber);
            continue;
        }
        parsed.values.insert_or_assign(*name, std::move(*value));
    }
    return parsed;
}

std::string FormatSettingsFile(const SettingValues& values) {
    std::string out(kSettingsFileHeader);
    out.push_back('\n');
    for (const auto& [name, value] : values) {
        if (name.empty() || !IsValidSettingName(name)) continue;
        AppendQuoted(out, name);
        out.push_back('=');
        switch (value.type) {
            case SettingType::Text:
                if (const auto clean =
                        value.rawText ? std::nullopt : CleanStringText(value.bytes)) {
                    AppendQuoted(out, *clean);
                } else {
                    out += "hex(1):";
                    AppendHexBytes(out, value.bytes);
                }
                break;
            case SettingType::Dword:
                out += "dword:";
                AppendHexNumber(out, value.bytes);
                break;
            case SettingType::Qword:
                out += "qword:";
                AppendHexNumber(out, value.bytes);
                break;
            case SettingType::Binary:
                out += "hex:";
                AppendHexBytes(out, value.bytes);
                break;
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace platform
