#include "mail/message/content_header_repair.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"
#include "mail/text/percent_decode.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsTypeWordByte(char c) {
    return IsAsciiAlnum(c) || std::string_view("!#$%&*+-./^_`|~").find(c) != std::string_view::npos;
}

bool IsParameterNameByte(char c) {
    return IsAsciiAlnum(c) || std::string_view("!#$%&*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool IsSafeParameterValue(std::string_view value) {
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\t') continue;
        if (c < 0x20 || c == 0x7F || c >= 0x80 || c == '"' || c == '\'' || c == '\\') return false;
    }
    return true;
}

void RenameBadBoundaries(std::string& text) {
    const std::string lower = ToLowerAscii(text);
    constexpr std::string_view kKey = "boundary=";
    std::vector<std::string> bad;
    size_t search = 0;
    for (;;) {
        size_t match = lower.find(kKey, search);
        if (match == std::string::npos) break;
        size_t start = match + kKey.size();
        std::string value;
        if (start < text.size() && text[start] == '"') {
            size_t close = start + 1 < text.size() ? text.find('"', start + 1) : std::string::npos;
            if (close == std::string::npos) break;
            value = text.substr(start + 1, close - start - 1);
        } else {
            size_t end = text.find_first_of(";\r\n", start);
            if (end == std::string::npos) end = text.size();
            value = TrimSpace(std::string_view(text).substr(start, end - start));
        }
        if (!value.empty() && !IsSafeParameterValue(value)) {
            bool known = false;
            for (const auto& b : bad) known = known || b == value;
            if (!known) bad.push_back(value);
        }
        search = start;
    }
    for (size_t index = 0; index < bad.size(); ++index) {
        const std::string& old = bad[index];
        char name[64];
        std::snprintf(name, sizeof name, "MailvaneBoundary%zu_%zu", index, old.size());
        std::string replacement = name;
        std::string out;
        out.reserve(text.size());
        size_t pos = 0;
        for (size_t hit = text.find(old); hit != std::string::npos; hit = text.find(old, pos)) {
            out.append(text, pos, hit - pos);
            out += replacement;
            pos = hit + old.size();
        }
        out.append(text, pos, std::string::npos);
        text.swap(out);
    }
}

ContentValue ParseContentValue(std::string_view value) {
    ContentValue result;
    size_t pos = 0;
    bool inQuotes = false;
    while (pos < value.size() && (inQuotes || value[pos] != ';')) {
        if (value[pos] == '"') inQuotes = !inQuotes;
        ++pos;
    }
    result.typeWord = TrimSpace(value.substr(0, pos));
    while (pos < value.size()) {
        ++pos;  // the ";"
        while (pos < value.size() && IsBlank(value[pos])) ++pos;
        size_t nameEnd = value.find_first_of("=;", pos);
        if (nameEnd == std::string_view::npos) break;
        std::string name = TrimSpace(value.substr(pos, nameEnd - pos));
        pos = nameEnd;
        std::string parameterValue;
        if (value[pos] == '=') {
            ++pos;
            while (pos < value.size() && IsBlank(value[pos])) ++pos;
            if (pos < value.size() && value[pos] == '"') {
                ++pos;
                while (pos < value.size() && value[pos] != '"') {
                    if (value[pos] == '\\' && pos + 1 < value.size()) ++pos;
                    parameterValue.push_back(value[pos++]);
                }
                size_t next = value.find(';', pos);
                pos = next == std::string_view::npos ? value.size() : next;
            } else {
                size_t next = value.find(';', pos);
                if (next == std::string_view::npos) next = value.size();
                parameterValue = TrimSpace(value.substr(pos, next - pos));
                pos = next;
            }
        }
        if (!name.empty())
            result.parameters.push_back({std::move(name), std::move(parameterValue)});
    }
    return result;
}

std::vector<ContentParameter> JoinParameterSections(
    const std::vector<ContentParameter>& parameters) {
    struct Section {
        std::string value;
        bool extended = false;
    };
    std::vector<ContentParameter> joined;
    std::map<std::string, std::map<long, Section>> sectioned;
    for (const auto& parameter : parameters) {
        size_t star = parameter.name.find('*');
        if (star == std::string::npos) {
            joined.push_back(parameter);
            continue;
        }
        std::string base = parameter.name.substr(0, star);
        std::string rest = parameter.name.substr(star + 1);
        Section section{parameter.value, false};
        if (!rest.empty() && rest.back() == '*') {
            section.extended = true;
            rest.pop_back();
        }
        long number = 0;
        if (parameter.name.size() == star + 1) {
            section.extended = true;
        } else {
            number = std::strtol(rest.c_str(), nullptr, 10);
        }
        sectioned[base][number] = std::move(section);
    }
    for (const auto& [base, sections] : sectioned) {
        std::string value;
        std::string charset;
        bool first = true;
        for (const auto& [number, section] : sections) {
            std::string_view piece = section.value;
            if (section.extended) {
                if (first) {
                    size_t quote = piece.find('\'');
                    if (quote != std::string_view::npos) {
                        charset = std::string(piece.substr(0, quote));
                        size_t second = piece.find('\'', quote + 1);
                        piece.remove_prefix(second == std::string_view::npos ? quote + 1
                                                                             : second + 1);
                    }
                }
                value += PercentDecode(piece);
            } else {
                value += piece;
            }
            first = false;
        }
        joined.push_back({base, CharsetToUtf8(value, charset)});
    }
    return joined;
}

std::string KeepTokenChars(std::string_view name) {
    std::string kept;
    for (char c : name) {
        if (IsParameterNameByte(c)) kept.push_back(c);
    }
    return kept;
}

std::string FormatParameter(std::string_view name, std::string_view value, bool raw) {
    std::string written = KeepTokenChars(name);
    if (written.empty() || value.empty()) return {};
    std::string shown(value);
    if (!raw && !IsSafeParameterValue(shown)) shown = EncodeHeaderWord(EnsureUtf8(shown));
    return "; " + written + "=\"" + shown + "\"";
}

std::string RebuildContentHeader(const HeaderField& field, NormalizerMode mode) {
    const bool isContentType = ToLowerAscii(field.name) == "content-type";
    ContentValue content = ParseContentValue(field.value);
    bool cleanType = !content.typeWord.empty();
    for (char c : content.typeWord) cleanType = cleanType && IsTypeWordByte(c);
    if (!cleanType) content.typeWord = isContentType ? "application/octet-stream" : "attachment";

    std::string line = field.name + ": " + content.typeWord;
    for (const auto& parameter : JoinParameterSections(content.parameters)) {
        std::string lowerName = ToLowerAscii(KeepTokenChars(parameter.name));
        bool isBoundary = lowerName == "boundary";
        bool isCharset = lowerName == "charset";
        bool cleanCharset = isCharset && IsSafeParameterValue(parameter.value);
        if (mode == NormalizerMode::kStrip && !isBoundary && !cleanCharset) continue;
        if (isCharset && !cleanCharset) continue;
        line += FormatParameter(parameter.name, parameter.value, isBoundary || cleanCharset);
    }
    return line;
}

}  // namespace mail
