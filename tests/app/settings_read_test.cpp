/*
 * Runs the settings reader over a table of stored values and checks what reaches the record. Each
 * case pairs the values to store with a check function; the loop at the end puts them into a new
 * in-memory store, loads a record seeded with known strings and hands it to the check. The cases
 * cover stored types, lengths, ranges and missing terminators. They show that a refused value has
 * different results by field: some keep what they had, the installer's strings become empty and
 * some mail numbers become 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace {

using platform::SettingValue;

// Builds a byte string from numbers. The parameters are int because values such as 0xFE may not
// fit a signed char and would be a narrowing error in braces. Zero bytes are kept, as the string
// grows by one byte at a time.
std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int byte : bytes) out.push_back(static_cast<char>(byte));
    return out;
}

// What the reader makes of stored values. Every case starts from the start values, with the
// installer's strings and the language set beforehand so that "left alone" and "emptied" differ.
TEST(SettingsRead, ReadCases) {
    using Record = app::SettingsRecord;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, SettingValue>> stored;
        std::function<void(const Record&)> check;
    };
    // The longest language the reader takes, compared by the 49-character case, which holds it by
    // reference. One character more is refused, and the seeded language stays.
    const std::u16string chars49(49, u'x');
    const std::vector<Case> cases = {
        {"nothing stored: fields stay, the installer's strings empty",
         {},
         [](const Record& r) {
             // Two rules in one case: a language that is not stored leaves the seeded value, while
             // the installer's strings lose their seeded "old" and become empty.
             EXPECT_EQ(r.Locale, u"Deutsch");
             EXPECT_TRUE(r.partnerCode.empty());
             EXPECT_TRUE(r.partnerCompaignInfo.empty());
             EXPECT_TRUE(r.partnerName.empty());
             EXPECT_TRUE(r.programShort.empty());
             EXPECT_TRUE(r.innolan.empty());
             // Not seeded by the loop, so this is the record's own start value.
             EXPECT_EQ(r.partnerId, -1);
             EXPECT_EQ(r.themeName, u"CorvalentNew");
         }},
        {"a stored 2 for a 0/1 value reads as 0",
         {{"disableUpdates", SettingValue::Dword(2)}, {"onceMajorUpdate", SettingValue::Dword(1)}},
         [](const Record& r) {
             EXPECT_FALSE(r.disableUpdates);
             EXPECT_TRUE(r.onceMajorUpdate);
         }},
        {"numbers are taken whatever their stored type",
         {{"disableUpdates", SettingValue::TextBytes(Raw({1, 0, 0, 0}))},
          {"partnerId", SettingValue::Binary(Raw({0xFE, 0xFF, 0xFF, 0xFF}))},
          {"partnerOff", SettingValue::Dword(7)}},
         [](const Record& r) {
             // The four bytes 1, 0, 0, 0 are read in little-endian order and give 1, although they
             // were stored as text.
             EXPECT_TRUE(r.disableUpdates);
             // FE FF FF FF is 0xFFFFFFFE, which is -2 as a signed 32-bit number.
             EXPECT_EQ(r.partnerId, -2);
             // This field is a plain number, so 7 is kept and not reduced to 0 or 1.
             EXPECT_EQ(r.partnerOff, 7);
         }},
        {"numbers of the wrong size",
         {{"partnerId", SettingValue::Qword(5)},           // too large: left alone
          {"partnerOff", SettingValue::Binary(Raw({3}))},  // shorter: taken
          {"disableUpdates", SettingValue::Binary("")}},   // empty: left alone
         [](const Record& r) {
             // Eight bytes do not fit the four-byte number. The value is refused whole instead of
             // being cut down to 5.
             EXPECT_EQ(r.partnerId, -1);
             // The single byte fills the lowest place and the others are zero, which gives 3.
             EXPECT_EQ(r.partnerOff, 3);
             EXPECT_FALSE(r.disableUpdates);
         }},
        {"a language of 49 characters is taken",
         {{"Locale", SettingValue::String(std::u16string(49, u'x'))}},
         [&](const Record& r) { EXPECT_EQ(r.Locale, chars49); }},
        {"a language of 50 characters is not",
         {{"Locale", SettingValue::String(std::u16string(50, u'x'))}},
         [](const Record& r) { EXPECT_EQ(r.Locale, u"Deutsch"); }},
        {"oversized installer strings become empty",
         {{"partnerCode", SettingValue::String(std::u16string(50, u'p'))},
          {"partnerCompaignInfo", SettingValue::String(std::u16string(640, u'c'))},
          {"innolan", SettingValue::String(std::u16string(50, u'i'))}},
         [](const Record& r) {
             // An installer string that is too long does not keep its earlier text, unlike the
             // language, which does. The seeded "old" has to be gone.
             EXPECT_TRUE(r.partnerCode.empty());
             EXPECT_TRUE(r.partnerCompaignInfo.empty());
             EXPECT_TRUE(r.innolan.empty());
         }},
        {"installer strings at their limits",
         {{"partnerCode", SettingValue::String(std::u16string(49, u'p'))},
          {"partnerCompaignInfo", SettingValue::String(std::u16string(639, u'c'))},
          {"partnerName", SettingValue::String(u"Partner")},
          {"programShort", SettingValue::String(u"pst")},
          {"innolan", SettingValue::String(u"german")}},
         [](const Record& r) {
             // One character below the lengths refused in the case before, 50 for the code and 640
             // for the campaign text. Together the two cases pin both limits exactly.
             EXPECT_EQ(r.partnerCode.size(), 49u);
             EXPECT_EQ(r.partnerCompaignInfo.size(), 639u);
             EXPECT_EQ(r.partnerName, u"Partner");
             EXPECT_EQ(r.programShort, u"pst");
             EXPECT_EQ(r.innolan, u"german");
         }},
        {"a text without terminator and a number read as text",
         {{"Locale", SettingValue::TextBytes(Raw({'D', 0, 'e', 0}))},
          {"themeName", SettingValue::Dword(0x0041)}},
         [](const Record& r) {
             // The bytes D, 0, e, 0 are two UTF-16 units with no zero unit after them, so the
             // reader has to end the text at the stored length.
             EXPECT_EQ(r.Locale, u"De");
             // The number 0x0041 is stored as 41 00 00 00: the first unit is the letter A and the
             // next is zero, which ends the text.
             EXPECT_EQ(r.themeName, u"A");
         }},
        {"the theme values give their first byte",
         {{"colorTheme", SettingValue::TextBytes(Raw({3, 0, 0x41, 0}))},
          {"darkTheme", SettingValue::TextBytes(Raw({1, 0, 3, 0}))},
          {"darkToobar", SettingValue::Dword(0)}},
         [](const Record& r) {
             // Only the first byte counts, so 3, 0, 0x41, 0 gives 3 and the later bytes are
             // ignored.
             EXPECT_EQ(r.colorTheme, 3);
             // The third byte is 3, so a reader that looked past the first byte would not give 1.
             EXPECT_EQ(r.darkTheme, 1);
             EXPECT_EQ(r.darkToobar, 0);
             EXPECT_EQ(r.themeName, u"CorvalentNew");
         }},
        {"a theme value of 5 bytes is not taken",
         {{"colorTheme", SettingValue::Binary(Raw({3, 0, 0, 0, 0}))}},
         [](const Record& r) { EXPECT_EQ(r.colorTheme, 0); }},
        {"the AI switch takes the low byte",
         {{"disableAI", SettingValue::Dword(0x0101)}},
         [](const Record& r) { EXPECT_EQ(r.disableAI, 1); }},
        {"last update: 8 bytes, little-endian",
         {{"lastUpdate", SettingValue::Binary(Raw({0x00, 0xb9, 0x55, 0x69, 0, 0, 0, 0}))}},
         [](const Record& r) { EXPECT_EQ(r.lastUpdate, 1767225600); }},
        {"last update of 9 bytes is not taken",
         {{"lastUpdate", SettingValue::Binary(std::string(9, '\1'))}},
         [](const Record& r) { EXPECT_EQ(r.lastUpdate, 0); }},
        {"blocked promotions: a shorter block fills the start",
         {{"blockedPromos", SettingValue::Binary(Raw({1, 2, 3}))}},
         [](const Record& r) {
             // Three stored bytes fill entries 0 to 2, and entry 3 keeps its start value of zero.
             // Unlike such a short block, one above the limit is refused whole and not cut to fit.
             EXPECT_EQ(r.blockedPromos[0], 1);
             EXPECT_EQ(r.blockedPromos[2], 3);
             EXPECT_EQ(r.blockedPromos[3], 0);
         }},
        {"blocked promotions above 2,000 bytes are not taken",
         {{"blockedPromos", SettingValue::Binary(std::string(2001, '\1'))}},
         [](const Record& r) { EXPECT_EQ(r.blockedPromos[0], 0); }},
        {"mail options as stored",
         {{"eml_format", SettingValue::Dword(2)},
          {"eml_output_mode", SettingValue::Dword(0)},
          {"eml_include_images", SettingValue::Dword(0)},
          {"mail_page_break", SettingValue::Dword(2)},
          {"mail_attach_mode", SettingValue::Dword(2)},
          {"ui_mail_preview_h", SettingValue::Dword(4000)},
          {"eml_merged_output_name", SettingValue::String(u"all mail.pdf")}},
         [](const Record& r) {
             EXPECT_EQ(r.eml_format, 2);
             EXPECT_EQ(r.eml_output_mode, 0);
             EXPECT_FALSE(r.eml_include_images);
             // A stored 2 counts as true here, whereas disableUpdates reads a 2 as false. The two
             // kinds of switch must not be given the same reading rule.
             EXPECT_TRUE(r.mail_page_break);
             EXPECT_EQ(r.mail_attach_mode, 2);
             // 4000 is within the range and kept, while the next case shows 5000 being refused.
             EXPECT_EQ(r.ui_mail_preview_h, 4000);
             EXPECT_EQ(r.eml_merged_output_name, u"all mail.pdf");
         }},
        {"mail options out of range read as 0",
         {{"mail_attach_mode", SettingValue::Dword(5)},
          {"ui_mail_preview_h", SettingValue::Dword(5000)}},
         [](const Record& r) {
             // A value out of range becomes 0 and is not pulled to the nearest limit: a stored 5
             // does not turn into 2, which is a valid mode.
             EXPECT_EQ(r.mail_attach_mode, 0);
             EXPECT_EQ(r.ui_mail_preview_h, 0);
         }},
        {"negative mail numbers read as 0",
         {{"mail_attach_mode", SettingValue::Dword(0xFFFFFFFF)},
          {"ui_mail_preview_h", SettingValue::Dword(0xFFFFFFF6)}},
         [](const Record& r) {
             // As signed 32-bit numbers, the stored 0xFFFFFFFF and 0xFFFFFFF6 are -1 and -10. A
             // check against the upper limit alone would let both through.
             EXPECT_EQ(r.mail_attach_mode, 0);
             EXPECT_EQ(r.ui_mail_preview_h, 0);
         }},
        {"an empty merged name leaves the name",
         {{"eml_merged_output_name", SettingValue::String(u"")}},
         [](const Record& r) { EXPECT_EQ(r.eml_merged_output_name, u"combined.pdf"); }},
        {"a merged name of 259 characters is taken, one of 260 is not",
         {{"eml_merged_output_name", SettingValue::String(std::u16string(259, u'n'))},
          {"Locale", SettingValue::String(std::u16string(260, u'n'))}},
         [](const Record& r) {
             // The merged name has a longer limit than the language and the partner code, which
             // stop at 49 characters.
             EXPECT_EQ(r.eml_merged_output_name.size(), 259u);
             EXPECT_EQ(r.Locale, u"Deutsch");
         }},
        {"a merged name of 260 bytes without terminator is cut to 259 characters",
         {{"eml_merged_output_name", SettingValue::TextBytes(std::string(520, 'a'))}},
         [](const Record& r) { EXPECT_EQ(r.eml_merged_output_name.size(), 259u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so values from one case cannot reach the next.
        platform::MemorySettingsStore store;
        store.Store("marker", SettingValue::Dword(0));  // the store exists: no second guess
        for (const auto& [name, value] : c.stored) store.Store(name, value);
        app::SettingsRecord record;
        // Differs from the start value "English", so a reader that reset the language would be
        // told apart from one that left it alone.
        record.Locale = u"Deutsch";
        record.partnerCode = u"old";
        record.partnerCompaignInfo = u"old";
        record.partnerName = u"old";
        record.programShort = u"old";
        record.innolan = u"old";
        // The French locale would show up as a changed language if the reader made a guess of its
        // own.
        app::LoadSettings(record, store, {12, 12, "FR"});
        c.check(record);
    }
}

}  // namespace
