/*
 * Locates the ends of tags and the closing tags of elements for the sanitiser and the text export,
 * so that both agree on where markup stops. FindClosingTag matches the name and then relies on
 * FindTagEnd for the rest of the tag. Neither keeps state or changes the text.
 */
#include "mail/text/html_tags.h"

#include <string>

#include "mail/text/text_helpers.h"

namespace mail {
bool IsTagNameChar(char c) {
    return IsAsciiAlnum(c) || c == ':' || c == '-' || c == '_' || c == '.';
}

size_t FindTagEnd(std::string_view html, size_t from) {
    enum class State { kBeforeName, kName, kAfterName, kBeforeValue, kUnquotedValue };
    State state = State::kBeforeName;
    for (size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        // Quoted values are jumped over as a whole below, so a ">" seen here ends the tag in every
        // state. In ' =">">' the "=" starts a name and the quote belongs to it, so the first ">"
        // ends the tag.
        if (c == '>') return i;
        switch (state) {
            case State::kBeforeName:
                // Even "=" or a quote here is the first byte of a name.
                if (!IsAsciiSpace(c) && c != '/') state = State::kName;
                break;
            case State::kName:
                if (IsAsciiSpace(c)) {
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
                } else if (!IsAsciiSpace(c)) {
                    state = State::kName;
                }
                break;
            case State::kBeforeValue:
                if (c == '"' || c == '\'') {
                    const size_t close = html.find(c, i + 1);
                    if (close == std::string_view::npos) return std::string_view::npos;
                    i = close;
                    // A new name may follow the closing quote directly, as in a="1"b="2".
                    state = State::kBeforeName;
                } else if (!IsAsciiSpace(c)) {
                    state = State::kUnquotedValue;
                }
                break;
            case State::kUnquotedValue:
                // "/" does not end an unquoted value, so a URL stays one value.
                if (IsAsciiSpace(c)) state = State::kBeforeName;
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
        // This check must precede the read of text[after], which would otherwise be out of range.
        if (after == text.size()) return std::nullopt;
        if (IsTagNameChar(text[after])) {
            // A longer name, such as "</styles" when "style" is sought, is passed over.
            from = after;
            continue;
        }
        const size_t close = FindTagEnd(text, after);
        if (close == std::string_view::npos) return std::nullopt;
        // For "a</b >" and the name "b" this gives begin 1 and end 6.
        return ClosingTag{match, close + 1};
    }
}

}  // namespace mail
