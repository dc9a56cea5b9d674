/*
 * Fills the directives of a UI text after checking the translation against the English text.
 * Directives reduces each text to its sequence of argument letters, the comparison picks the text,
 * and Fill walks it once, taking arguments from left to right.
 */
#include "app/texts/ui_format.h"

#include <optional>

#include "app/texts/locale_manager.h"

namespace app {

namespace {

bool IsArgumentDirective(char16_t c) { return c == u's' || c == u'd' || c == u'u'; }

// The argument directives in order ("sd" for "%s ... %d"). Strict: any other "%" sequence, a
// lone "%" at the end included, gives nullopt. Lenient: such sequences are plain text.
std::optional<std::u16string> Directives(std::u16string_view text, bool strict) {
    std::u16string directives;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') continue;
        // At the end of the text the NUL matches no directive, so a lone "%" takes the strict
        // branch.
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (IsArgumentDirective(next)) {
            directives.push_back(next);
            ++i;
        } else if (next == u'%') {
            // Skipping the second "%" keeps "%%s" from being read as a directive.
            ++i;
        } else if (strict) {
            return std::nullopt;
        }
    }
    return directives;
}

std::u16string Fill(std::u16string_view text, std::initializer_list<UiFormatArg> args) {
    std::u16string out;
    out.reserve(text.size());
    auto arg = args.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (text[i] == u'%' && IsArgumentDirective(next)) {
            // A directive without an argument left is dropped from the output, and surplus
            // arguments are ignored. The letter does not choose the format: AppendTo goes by the
            // type the argument holds.
            if (arg != args.end()) (arg++)->AppendTo(out);
            ++i;
        } else if (text[i] == u'%' && next == u'%') {
            out.push_back(u'%');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

template <typename Number>
void AppendNumber(std::u16string& out, Number value) {
    // The digits and the minus sign are ASCII, so each char widens to one UTF-16 unit.
    for (char c : std::to_string(value)) out.push_back(static_cast<char16_t>(c));
}

}  // namespace

void UiFormatArg::AppendTo(std::u16string& out) const {
    if (const auto* text = std::get_if<std::u16string_view>(&value_)) {
        out.append(*text);
    } else if (const auto* number = std::get_if<int64_t>(&value_)) {
        AppendNumber(out, *number);
    } else {
        AppendNumber(out, std::get<uint64_t>(value_));
    }
}

std::u16string FormatTranslatedText(std::u16string_view translated, std::u16string_view english,
                                    std::initializer_list<UiFormatArg> args) {
    // The lenient side always has a value, so a translation rejected with nullopt can never
    // compare equal.
    const bool matches = Directives(translated, true) == Directives(english, false);
    return Fill(matches ? translated : english, args);
}

std::u16string FormatUiText(const LocaleManagerBase& manager, std::string_view key,
                            std::initializer_list<UiFormatArg> args) {
    // Both temporary strings live until the call returns, and the result owns its characters.
    return FormatTranslatedText(manager.GetText(key), manager.GetDefaultText(key), args);
}

std::u16string FormatUiText(std::string_view key, std::initializer_list<UiFormatArg> args) {
    return FormatUiText(GetLocaleManager(), key, args);
}

}  // namespace app
