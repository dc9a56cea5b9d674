/*
 * Merges the built-in tables into one map and writes such a map as the bytes of a language file.
 * The writer checks its output by running it through ParseLanguageFile, so the escapes here and
 * those in the parser must change together.
 */
#include "app/texts/english_language_file.h"

#include "app/texts/default_texts.h"
#include "app/texts/language_file.h"
#include "app/texts/text_codec.h"

namespace app::texts {
namespace {

// A raw line feed would end the entry early in the parser. Backslashes stay as they are, which is
// why the read-back is needed.
std::u16string EscapeLineBreaks(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\r') {
            escaped += u"\\r";
        } else if (c == u'\n') {
            escaped += u"\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

TextsByKey BuiltInEnglishTexts() {
    TextsByKey texts;
    for (const DefaultText& entry : ProductDefaultTexts()) {
        texts.emplace(entry.key, entry.text);
    }
    // emplace keeps the product's text where both tables hold the key.
    for (const DefaultText& entry : SharedDefaultTexts()) texts.emplace(entry.key, entry.text);
    return texts;
}

std::optional<std::string> LanguageFileText(const TextsByKey& texts,
                                            std::vector<std::string>& unwritable) {
    std::u16string lines;
    for (const auto& [key, text] : texts) {
        lines += Utf8ToUtf16(key) + u"=" + EscapeLineBreaks(text) + u"\n";
    }
    std::string bytes = "\xEF\xBB\xBF" + Utf16ToUtf8(lines);

    const TextTable readBack = ParseLanguageFile(bytes);
    unwritable.clear();
    for (const auto& [key, text] : texts) {
        const auto found = readBack.find(key);
        // The parser trims keys, so a key with a leading blank is not found under its own name and
        // is reported.
        if (found == readBack.end() || found->second != text) unwritable.push_back(key);
    }
    if (!unwritable.empty()) return std::nullopt;
    return bytes;
}

}  // namespace app::texts
