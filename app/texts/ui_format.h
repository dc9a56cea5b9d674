#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace app {

class LocaleManagerBase;

// Fills UI texts that carry directives. Only %s, %d, %u and %% are known; arguments are taken
// in order. A translated text is used only when its directives are exactly those of the built-in
// English text (and it has no other "%" sequence); otherwise the English text is filled. No
// looked-up text ever reaches printf.

// One value for a directive: a number or a text (the text must outlive the call).
class UiFormatArg {
public:
    template <std::signed_integral T>
    UiFormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    template <std::unsigned_integral T>
    UiFormatArg(T value) : value_(static_cast<uint64_t>(value)) {}
    UiFormatArg(std::u16string_view text) : value_(text) {}
    UiFormatArg(const std::u16string& text) : value_(std::u16string_view(text)) {}
    UiFormatArg(const char16_t* text) : value_(std::u16string_view(text)) {}

    void AppendTo(std::u16string& out) const;

private:
    std::variant<int64_t, uint64_t, std::u16string_view> value_;
};

// The translated text when its directives match the English text's, else the English text,
// filled with the arguments.
std::u16string FormatTranslatedText(std::u16string_view translated, std::u16string_view english,
                                    std::initializer_list<UiFormatArg> args);

// The text of the key on that manager (translated, checked against its built-in English text).
std::u16string FormatUiText(const LocaleManagerBase& manager, std::string_view key,
                            std::initializer_list<UiFormatArg> args);
// The same on the program's locale manager.
std::u16string FormatUiText(std::string_view key, std::initializer_list<UiFormatArg> args);

}  // namespace app
