#include "app/settings/settings_table.h"

#include <algorithm>
#include <type_traits>

#include "platform/settings_store_utf16.h"

namespace app {
namespace {

using platform::SettingValue;
using stored_values::Strictness;
using R = SettingsRecord;
using enum SettingsPart;
using enum StoredAs;
using enum TakeRule;

constexpr Strictness kLenient = Strictness::Lenient;
constexpr Strictness kStrict = Strictness::Strict;
// 49 characters and the terminator.
constexpr size_t kShortTextBytes = 100;
constexpr size_t kCampaignTextBytes = 1280;
// 259 characters and the terminator (260 for the main window's texts, which count it in).
constexpr size_t kLongTextBytes = 520;

const SettingRow kTable[] = {
    // General: the installer's values, read only.
    {"partnerCode", General, &R::partnerCode, Text, kLenient, kShortTextBytes, Installer},
    {"partnerCompaignInfo", General, &R::partnerCompaignInfo, Text, kLenient, kCampaignTextBytes,
     Installer},
    {"partnerName", General, &R::partnerName, Text, kLenient, kShortTextBytes, Installer},
    {"programShort", General, &R::programShort, Text, kLenient, kShortTextBytes, Installer},
    {"innolan", General, &R::innolan, Text, kLenient, kShortTextBytes, Installer},
    {"partnerId", General, &R::partnerId, Dword, kLenient, 4, Installer},
    {"partnerOff", General, &R::partnerOff, Dword, kLenient, 4, Installer},
    // General: the program's own.
    {"Locale", General, &R::Locale, Text, kLenient, kShortTextBytes},
    {"disableUpdates", General, &R::disableUpdates, Dword, kLenient, 4, OnlyOneIsTrue},
    {"onceMajorUpdate", General, &R::onceMajorUpdate, Dword, kLenient, 4, OnlyOneIsTrue},
    {"lastUpdate", General, &R::lastUpdate, Binary, kLenient, 8},
    {"blockedPromos", General, &R::blockedPromos, Binary, kLenient, kBlockedPromosBytes},
    {"colorTheme", General, &R::colorTheme, LookBytes, kLenient, 4, AsStored, 2},
    {"darkTheme", General, &R::darkTheme, LookBytes, kLenient, 4, AsStored, 0},
    {"darkToobar", General, &R::darkToobar, LookBytes, kLenient, 4, AsStored, 1},
    {"disableAI", General, &R::disableAI, Dword, kLenient, 4},
    {"themeName", General, &R::themeName, Text, kLenient, kShortTextBytes},
    // Mail options.
    {"path", Mail, std::monostate{}, Text, kLenient, kLongTextBytes, ProgramPath},
    {"eml_format", Mail, &R::eml_format, Dword, kLenient, 4},
    {"eml_output_mode", Mail, &R::eml_output_mode, Dword, kLenient, 4},
    {"eml_include_images", Mail, &R::eml_include_images, Dword, kLenient, 4},
    {"mail_page_break", Mail, &R::mail_page_break, Dword, kLenient, 4},
    {"eml_merged_output_name", Mail, &R::eml_merged_output_name, Text, kLenient, kLongTextBytes,
     NotEmpty, 259},
    {"mail_attach_mode", Mail, &R::mail_attach_mode, Dword, kLenient, 4, AtMost, 2},
    {"ui_mail_preview_h", Mail, &R::ui_mail_preview_h, Dword, kLenient, 4, AtMost, 4000, true},
    // The main window's: only values of their own type and size.
    {"LastDir", MainWindow, &R::LastDir, Text, kStrict, kLongTextBytes, Destination},
    {"width", MainWindow, &R::width, Dword, kStrict, 4, NotZero},
    {"height", MainWindow, &R::height, Dword, kStrict, 4, NotZero},
    {"widthType", MainWindow, &R::widthType, Dword, kStrict, 4},
    {"heightType", MainWindow, &R::heightType, Dword, kStrict, 4},
    {"format", MainWindow, &R::format, Dword, kStrict, 4},
    {"_case", MainWindow, &R::_case, Dword, kStrict, 4},
    {"usePrefix", MainWindow, &R::usePrefix, Dword, kStrict, 4},
    {"useSuffix", MainWindow, &R::useSuffix, Dword, kStrict, 4},
    {"canvas.width", MainWindow, &R::canvasWidth, Dword, kStrict, 4},
    {"canvas.height", MainWindow, &R::canvasHeight, Dword, kStrict, 4},
    {"canvas.use", MainWindow, &R::useCanvas, Dword, kStrict, 4},
    {"bgcolor", MainWindow, &R::canvasColor, Dword, kStrict, 4},
    {"prefix", MainWindow, &R::prefix, Text, kStrict, kLongTextBytes},
    {"suffix", MainWindow, &R::suffix, Text, kStrict, kLongTextBytes},
};

template <typename Field>
constexpr bool kIsNumber = std::is_same_v<Field, bool> || std::is_same_v<Field, uint8_t> ||
                           std::is_same_v<Field, int32_t> || std::is_same_v<Field, uint32_t> ||
                           std::is_same_v<Field, int64_t>;

template <typename Field>
void TakeNumber(const SettingRow& row, uint64_t number, Field& field) {
    if (row.take == AtMost && number > row.limit) number = 0;
    if constexpr (std::is_same_v<Field, bool>) {
        field = row.take == OnlyOneIsTrue ? number == 1 : number != 0;
    } else if constexpr (std::is_same_v<Field, int32_t> || std::is_same_v<Field, uint32_t>) {
        field = static_cast<Field>(static_cast<uint32_t>(number));
    } else {
        field = static_cast<Field>(number);
    }
}

bool TakeText(const SettingRow& row, const SettingsContext& context, std::u16string text,
              std::u16string& field) {
    if ((row.take == NotEmpty || row.take == Destination) && text.empty()) return false;
    if (row.take == Destination && text == context.nextToSourceText) return false;
    if (row.take == NotEmpty && row.limit != 0) {
        text = stored_values::CutToUnits(std::move(text), row.limit);
    }
    field = std::move(text);
    return true;
}

void ReadRow(const SettingRow& row, const platform::SettingsStore& store,
             const SettingsContext& context, SettingsRecord& record) {
    std::visit(
        [&](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                auto& field = record.*member;
                using Field = std::remove_reference_t<decltype(field)>;
                if constexpr (kIsNumber<Field>) {
                    const auto number =
                        stored_values::ReadNumber(store, row.name, row.maxBytes, row.strictness);
                    if (number && !(row.take == NotZero && *number == 0)) {
                        TakeNumber(row, *number, field);
                    }
                } else if constexpr (std::is_same_v<Field, std::u16string> ||
                                     std::is_same_v<Field, std::filesystem::path>) {
                    auto text =
                        stored_values::ReadText(store, row.name, row.maxBytes, row.strictness);
                    if (row.take == Installer && !text) text.emplace();
                    std::u16string taken;
                    if (!text || !TakeText(row, context, std::move(*text), taken)) return;
                    if constexpr (std::is_same_v<Field, std::filesystem::path>) {
                        field = platform::settings_text::Utf16ToUtf8Lenient(taken);
                    } else {
                        field = std::move(taken);
                    }
                } else {
                    // A shorter block fills the start of the field; the rest stays.
                    if (const auto bytes =
                            stored_values::ReadBytes(store, row.name, row.maxBytes)) {
                        std::copy(bytes->begin(), bytes->end(), field.begin());
                    }
                }
            }
        },
        row.field);
}

std::string LookSequenceBytes(const SettingsRecord& record, uint32_t position) {
    const char16_t firstOfTheme = record.themeName.empty() ? u'\0' : record.themeName[0];
    const uint8_t sequence[] = {record.darkTheme,
                                record.darkToobar,
                                record.colorTheme,
                                0,
                                static_cast<uint8_t>(firstOfTheme & 0xFF),
                                static_cast<uint8_t>(firstOfTheme >> 8)};
    return std::string(reinterpret_cast<const char*>(sequence) + position, 4);
}

SettingValue StoredValue(const SettingRow& row, const SettingsRecord& record,
                         const SettingsContext& context) {
    if (row.type == LookBytes) return SettingValue::TextBytes(LookSequenceBytes(record, row.limit));
    return std::visit(
        [&](auto member) -> SettingValue {
            if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                return SettingValue::String(
                    platform::settings_text::Utf8ToUtf16Lenient(context.programPath.native()));
            } else {
                const auto& field = record.*member;
                using Field = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, int64_t>) {
                    return SettingValue::Binary(
                        stored_values::LittleEndian64(static_cast<uint64_t>(field)));
                } else if constexpr (std::is_same_v<Field, int32_t>) {
                    const int32_t value = row.negativeWrittenAsZero ? std::max(field, 0) : field;
                    return SettingValue::Dword(static_cast<uint32_t>(value));
                } else if constexpr (kIsNumber<Field>) {
                    return SettingValue::Dword(static_cast<uint32_t>(field));
                } else if constexpr (std::is_same_v<Field, std::u16string>) {
                    return SettingValue::String(field);
                } else if constexpr (std::is_same_v<Field, std::filesystem::path>) {
                    return SettingValue::String(
                        platform::settings_text::Utf8ToUtf16Lenient(field.native()));
                } else {
                    return SettingValue::Binary(std::string(field.begin(), field.end()));
                }
            }
        },
        row.field);
}

}  // namespace

std::span<const SettingRow> SettingsTable() { return kTable; }

void ReadSettingsPart(SettingsRecord& record, const platform::SettingsStore& store,
                      SettingsPart part, const SettingsContext& context) {
    for (const SettingRow& row : kTable) {
        if (row.part == part && row.take != ProgramPath) ReadRow(row, store, context, record);
    }
}

void WriteSettingsPart(const SettingsRecord& record, platform::SettingsStore& store,
                       SettingsPart part, const SettingsContext& context) {
    for (const SettingRow& row : kTable) {
        if (row.part != part || row.take == Installer) continue;
        if (row.take == Destination && context.destinationNextToSource) continue;
        store.Set(row.name, StoredValue(row, record, context));
    }
}

}  // namespace app
