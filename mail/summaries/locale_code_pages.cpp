#include "mail/summaries/locale_code_pages.h"

#include <algorithm>
#include <iterator>

namespace mail {

namespace {

struct LanguageCodePage {
    uint16_t language;  // the primary language id, the low 10 bits of the locale id
    uint16_t codePage;
};

// Sorted by language id.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {0x01, 1256},  // Arabic
    {0x02, 1251},  // Bulgarian
    {0x03, 1252},  // Catalan
    {0x05, 1250},  // Czech
    {0x06, 1252},  // Danish
    {0x07, 1252},  // German
    {0x08, 1253},  // Greek
    {0x09, 1252},  // English
    {0x0A, 1252},  // Spanish
    {0x0B, 1252},  // Finnish
    {0x0C, 1252},  // French
    {0x0D, 1255},  // Hebrew
    {0x0E, 1250},  // Hungarian
    {0x0F, 1252},  // Icelandic
    {0x10, 1252},  // Italian
    {0x11, 932},   // Japanese
    {0x12, 949},   // Korean
    {0x13, 1252},  // Dutch
    {0x14, 1252},  // Norwegian
    {0x15, 1250},  // Polish
    {0x16, 1252},  // Portuguese
    {0x17, 1252},  // Romansh
    {0x18, 1250},  // Romanian
    {0x19, 1251},  // Russian
    {0x1A, 1250},  // Croatian, Bosnian and Serbian in Latin script
    {0x1B, 1250},  // Slovak
    {0x1C, 1250},  // Albanian
    {0x1D, 1252},  // Swedish
    {0x1E, 874},   // Thai
    {0x1F, 1254},  // Turkish
    {0x20, 1256},  // Urdu
    {0x21, 1252},  // Indonesian
    {0x22, 1251},  // Ukrainian
    {0x23, 1251},  // Belarusian
    {0x24, 1250},  // Slovenian
    {0x25, 1257},  // Estonian
    {0x26, 1257},  // Latvian
    {0x27, 1257},  // Lithuanian
    {0x28, 1251},  // Tajik
    {0x29, 1256},  // Persian
    {0x2A, 1258},  // Vietnamese
    {0x2C, 1254},  // Azerbaijani in Latin script
    {0x2D, 1252},  // Basque
    {0x2E, 1252},  // Sorbian
    {0x2F, 1251},  // Macedonian
    {0x32, 1252},  // Setswana
    {0x34, 1252},  // isiXhosa
    {0x35, 1252},  // isiZulu
    {0x36, 1252},  // Afrikaans
    {0x38, 1252},  // Faroese
    {0x3B, 1252},  // Sami
    {0x3C, 1252},  // Irish
    {0x3E, 1252},  // Malay
    {0x3F, 1251},  // Kazakh
    {0x40, 1251},  // Kyrgyz
    {0x41, 1252},  // Kiswahili
    {0x42, 1250},  // Turkmen
    {0x43, 1254},  // Uzbek in Latin script
    {0x44, 1251},  // Tatar
    {0x50, 1251},  // Mongolian in Cyrillic script
    {0x52, 1252},  // Welsh
    {0x56, 1252},  // Galician
    {0x5D, 1252},  // Inuktitut in Latin script
    {0x5F, 1252},  // Tamazight in Latin script
    {0x62, 1252},  // Frisian
    {0x64, 1252},  // Filipino
    {0x68, 1252},  // Hausa
    {0x6A, 1252},  // Yoruba
    {0x6B, 1252},  // Quechua
    {0x6C, 1252},  // Sesotho sa Leboa
    {0x6D, 1251},  // Bashkir
    {0x6E, 1252},  // Luxembourgish
    {0x6F, 1252},  // Greenlandic
    {0x70, 1252},  // Igbo
    {0x7A, 1252},  // Mapudungun
    {0x7C, 1252},  // Mohawk
    {0x7E, 1252},  // Breton
    {0x80, 1256},  // Uyghur
    {0x82, 1252},  // Occitan
    {0x83, 1252},  // Corsican
    {0x84, 1252},  // Alsatian
    {0x85, 1251},  // Sakha
    {0x86, 1252},  // K'iche'
    {0x87, 1252},  // Kinyarwanda
    {0x88, 1252},  // Wolof
    {0x8C, 1256},  // Dari
    {0x91, 1252},  // Scottish Gaelic
    {0x92, 1256},  // Central Kurdish
};

struct LocaleCodePage {
    uint16_t locale;
    uint16_t codePage;
};

// Locales whose script differs from the one their language has above.
constexpr LocaleCodePage kLocaleCodePages[] = {
    {0x0004, 936},   // Chinese (Simplified)
    {0x0404, 950},   // Chinese (Taiwan)
    {0x0804, 936},   // Chinese (People's Republic of China)
    {0x0C04, 950},   // Chinese (Hong Kong SAR)
    {0x1004, 936},   // Chinese (Singapore)
    {0x1404, 950},   // Chinese (Macao SAR)
    {0x7C04, 950},   // Chinese (Traditional)
    {0x0C1A, 1251},  // Serbian (Cyrillic, Serbia and Montenegro)
    {0x1C1A, 1251},  // Serbian (Cyrillic, Bosnia and Herzegovina)
    {0x201A, 1251},  // Bosnian (Cyrillic)
    {0x281A, 1251},  // Serbian (Cyrillic, Serbia)
    {0x301A, 1251},  // Serbian (Cyrillic, Montenegro)
    {0x641A, 1251},  // Bosnian (Cyrillic)
    {0x6C1A, 1251},  // Serbian (Cyrillic)
    {0x082C, 1251},  // Azerbaijani (Cyrillic)
    {0x742C, 1251},  // Azerbaijani (Cyrillic)
    {0x0843, 1251},  // Uzbek (Cyrillic)
    {0x7843, 1251},  // Uzbek (Cyrillic)
    {0x0850, 0},     // Mongolian (Traditional Mongolian): Unicode only
};

}  // namespace

std::optional<uint32_t> AnsiCodePageOfLocale(uint32_t localeId) {
    localeId &= 0xFFFF;  // the language id, without the sort order above it
    for (const LocaleCodePage& entry : kLocaleCodePages) {
        if (entry.locale == localeId) {
            if (entry.codePage == 0) return std::nullopt;
            return entry.codePage;
        }
    }
    uint16_t language = static_cast<uint16_t>(localeId & 0x3FF);
    // Chinese without a known region could be either script.
    if (language == 0x04) return std::nullopt;
    const auto* entry =
        std::lower_bound(std::begin(kLanguageCodePages), std::end(kLanguageCodePages), language,
                         [](const LanguageCodePage& e, uint16_t id) { return e.language < id; });
    if (entry == std::end(kLanguageCodePages) || entry->language != language) return std::nullopt;
    return entry->codePage;
}

}  // namespace mail
