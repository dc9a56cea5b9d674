#include "mail/text/html_tags.h"

#include <string>

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// The blanks between attributes, as the attribute filter reads them.
bool IsTagSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool IsTagNameChar(char c) {
    return IsAsciiAlnum(c) || c == ':' || c == '-' || c == '_' || c == '.';
}

size_t FindTagEnd(std::string_view html, size_t from) {
    enum class State { kBeforeName, kName, kAfterName, kBeforeValue, kUnquotedValue };
    State state = State::kBeforeName;
    for (size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '>') return i;
        switch (state) {
            case State::kBeforeName:
                // Even "=" or a quote here is the first byte of a name.
                if (!IsTagSpace(c) && c != '/') state = State::kName;
                break;
            case State::kName:
                if (IsTagSpace(c)) {
                    state = State::kAfterName;
                } else if (c == '/') {
                    state = State::kBeforeName;
                } else if (c == '=') {
                    state = State::kBeforeValue;
                }
                break;
            case State::kAfterName:
                if (c == '/') {
                    state = State::kBeforeName;
                } else if (c == '=') {
                    state = State::kBeforeValue;
                } else if (!IsTagSpace(c)) {
                    state = State::kName;
                }
                break;
            case State::kBeforeValue:
                if (c == '"' || c == '\'') {
                    const size_t close = html.find(c, i + 1);
                    if (close == std::string_view::npos) return std::string_view::npos;
                    i = close;
                    state = State::kBeforeName;
                } else if (!IsTagSpace(c)) {
                    state = State::kUnquotedValue;
                }
                break;
            case State::kUnquotedValue:
                if (IsTagSpace(c)) state = State::kBeforeName;
                break;
        }
    }
    return std::string_view::npos;
}

std::optional<ClosingTag> FindClosingTag(std::string_view text, std::string_view lowerName,
                                         size_t start) {
    std::string needle = "</";
    needle += lowerName;
    size_t from = start;
    while (true) {
        const size_t match = FindNoCase(text, needle, from);
        if (match == std::string_view::npos) return std::nullopt;
        const size_t after = match + needle.size();
        if (after == text.size()) return std::nullopt;
        if (IsTagNameChar(text[after])) {
            from = after;
            continue;
        }
        const size_t close = FindTagEnd(text, after);
        if (close == std::string_view::npos) return std::nullopt;
        return ClosingTag{match, close + 1};
    }
}

}  // namespace mail
