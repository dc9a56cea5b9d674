/*
 * Checks what saving a settings record puts into a store and what loading takes back out. One
 * changed record serves both the exact comparison in memory and the round trip through a real
 * file, so a change to it has to be followed in both tests. The in-memory store exposes the saved
 * values and can be told to fail, while the file store is opened once to write and again to read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/settings/program_settings.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"
#include "platform/settings_store_file.h"
#include "tests/test_support.h"

namespace {

using platform::SettingValue;
using platform::SettingValues;

// Appending byte by byte keeps zeros in the string; building it from a plain literal would end at
// the first zero, as in {3, 0, 0x41, 0x01}.
std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int byte : bytes) out.push_back(static_cast<char>(byte));
    return out;
}

app::SettingsRecord ChangedRecord() {
    app::SettingsRecord r;
    r.Locale = u"Français";
    r.disableUpdates = true;
    r.onceMajorUpdate = false;
    // Eight different bytes make the byte order visible: the lowest byte, 8, is expected first in
    // the store and 1 last.
    r.lastUpdate = 0x0102030405060708;
    r.blockedPromos[0] = 0x2A;
    r.blockedPromos[1999] = 0xFF;
    r.colorTheme = 3;
    r.darkTheme = 1;
    r.darkToobar = 0;
    r.themeName = u"\u0141ight";  // a first character above 0xFF shows both of its bytes
    r.disableAI = 1;
    // partnerCode and innolan share this text so that one search of the settings file shows that
    // neither was saved.
    r.partnerCode = u"never written";
    r.innolan = u"never written";
    r.eml_format = 1;
    r.eml_output_mode = 0;
    r.eml_include_images = false;
    r.mail_page_break = true;
    r.eml_merged_output_name = u"all.html";
    r.mail_attach_mode = 2;
    // A negative height is not kept: the saver writes 0 for it, and the round trip reads back 0
    // instead of -40.
    r.ui_mail_preview_h = -40;
    return r;
}

// Every value the saver writes, with its type and its exact bytes.
TEST(SettingsWrite, ExactValuesWritten) {
    platform::MemorySettingsStore store;
    ASSERT_TRUE(app::SaveSettings(ChangedRecord(), store, "/opt/postrel/bin/postrel"));
    std::string promos(2000, '\0');
    promos[0] = 0x2A;
    promos[1999] = static_cast<char>(0xFF);
    // The three theme values are overlapping four-byte windows on one run of six bytes: darkTheme,
    // darkToobar, colorTheme, a zero, then the low and high byte of the first character of
    // themeName. Here the run is 1, 0, 3, 0, 0x41, 0x01. darkTheme starts at its first byte,
    // darkToobar at the second and colorTheme at the third, so changing one field alters more than
    // one stored value.
    const SettingValues expected = {
        {"Locale", SettingValue::String(u"Français")},
        {"disableUpdates", SettingValue::Dword(1)},
        {"onceMajorUpdate", SettingValue::Dword(0)},
        {"lastUpdate", SettingValue::Binary(Raw({8, 7, 6, 5, 4, 3, 2, 1}))},
        {"blockedPromos", SettingValue::Binary(promos)},
        {"colorTheme", SettingValue::TextBytes(Raw({3, 0, 0x41, 0x01}))},
        {"darkTheme", SettingValue::TextBytes(Raw({1, 0, 3, 0}))},
        {"darkToobar", SettingValue::TextBytes(Raw({0, 3, 0, 0x41}))},
        {"disableAI", SettingValue::Dword(1)},
        {"themeName", SettingValue::String(u"\u0141ight")},
        {"path", SettingValue::String(u"/opt/postrel/bin/postrel")},
        {"eml_format", SettingValue::Dword(1)},
        {"eml_output_mode", SettingValue::Dword(0)},
        {"eml_include_images", SettingValue::Dword(0)},
        {"mail_page_break", SettingValue::Dword(1)},
        {"eml_merged_output_name", SettingValue::String(u"all.html")},
        {"mail_attach_mode", SettingValue::Dword(2)},
        {"ui_mail_preview_h", SettingValue::Dword(0)},
    };
    // The complete sets are compared, so an extra value such as partnerCode fails the test just
    // like a missing one.
    EXPECT_EQ(store.saved(), expected);
    EXPECT_EQ(store.saveCount, 1);
}

TEST(SettingsWrite, ThemeBytesOfTheStartValues) {
    platform::MemorySettingsStore store;
    app::SaveSettings(app::SettingsRecord(), store, "/usr/bin/postrel");
    // The start values give the run 0, 1, 0, 0, 'C', 0, where 'C' comes from the theme name
    // CorvalentNew.
    EXPECT_EQ(store.saved().at("colorTheme"), SettingValue::TextBytes(Raw({0, 0, 'C', 0})));
    EXPECT_EQ(store.saved().at("darkTheme"), SettingValue::TextBytes(Raw({0, 1, 0, 0})));
    EXPECT_EQ(store.saved().at("darkToobar"), SettingValue::TextBytes(Raw({1, 0, 0, 'C'})));
}

TEST(SettingsWrite, AFailedSaveIsReported) {
    platform::MemorySettingsStore store;
    store.failSave = true;
    EXPECT_FALSE(app::SaveSettings(app::SettingsRecord(), store, "/usr/bin/postrel"));
    EXPECT_TRUE(store.saved().empty());
}

// Saved into the real file and read back by a later start: the general values, the theme values
// and the mail options come back as they were.
TEST(SettingsWrite, RoundTripThroughTheSettingsFile) {
    test_support::TempFolder tmp;
    const auto file = tmp / "corvalent" / "PostrelKey.reg";
    const app::SettingsRecord saved = ChangedRecord();
    {
        // This store is gone before the file is read, so the values loaded below have to come from
        // the file.
        platform::FileSettingsStore store(file);
        ASSERT_TRUE(app::SaveSettings(saved, store, "/usr/bin/postrel"));
    }
    const std::string text = test_support::ReadFile(file);
    EXPECT_NE(text.find("\n\"colorTheme\"=hex(1):03,00,41,01\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\"darkTheme\"=hex(1):01,00,03,00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\"darkToobar\"=hex(1):00,03,00,41\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\"Locale\"=\"Français\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("never written"), std::string::npos);

    platform::FileSettingsStore store(file);
    app::SettingsRecord loaded = app::MakeSettingsRecord(store, {7, 7, "DE"});
    app::LoadSettings(loaded, store, {7, 7, "DE"});
    EXPECT_EQ(loaded.Locale, saved.Locale);
    EXPECT_EQ(loaded.disableUpdates, saved.disableUpdates);
    EXPECT_EQ(loaded.onceMajorUpdate, saved.onceMajorUpdate);
    EXPECT_EQ(loaded.lastUpdate, saved.lastUpdate);
    EXPECT_EQ(loaded.blockedPromos, saved.blockedPromos);
    EXPECT_EQ(loaded.colorTheme, saved.colorTheme);
    EXPECT_EQ(loaded.darkTheme, saved.darkTheme);
    EXPECT_EQ(loaded.darkToobar, saved.darkToobar);
    EXPECT_EQ(loaded.themeName, saved.themeName);
    EXPECT_EQ(loaded.disableAI, saved.disableAI);
    EXPECT_EQ(loaded.eml_format, saved.eml_format);
    EXPECT_EQ(loaded.eml_output_mode, saved.eml_output_mode);
    EXPECT_EQ(loaded.eml_include_images, saved.eml_include_images);
    EXPECT_EQ(loaded.mail_page_break, saved.mail_page_break);
    EXPECT_EQ(loaded.eml_merged_output_name, saved.eml_merged_output_name);
    EXPECT_EQ(loaded.mail_attach_mode, saved.mail_attach_mode);
    EXPECT_EQ(loaded.ui_mail_preview_h, 0);
    EXPECT_TRUE(loaded.partnerCode.empty());
}

// Every value of the look round-trips, one at a time, through the bytes the writer composes.
TEST(SettingsWrite, ThemeValuesRoundTrip) {
    // The 16 combinations matter because the stored values overlap: a reader that takes a
    // neighbour's byte would pass wherever the two fields happen to be equal.
    for (uint8_t colorTheme : {0, 1, 3, 255}) {
        for (uint8_t dark : {0, 1}) {
            for (uint8_t toolbar : {0, 1}) {
                app::SettingsRecord saved;
                saved.colorTheme = colorTheme;
                saved.darkTheme = dark;
                saved.darkToobar = toolbar;
                platform::MemorySettingsStore store;
                app::SaveSettings(saved, store, "/usr/bin/postrel");
                app::SettingsRecord loaded;
                // No case saves 7, so the check fails if loading leaves the field alone. With the
                // start value 1, the cases with toolbar 1 would pass without any load.
                loaded.darkToobar = 7;
                app::LoadSettings(loaded, store, {});
                EXPECT_EQ(loaded.colorTheme, colorTheme);
                EXPECT_EQ(loaded.darkTheme, dark);
                EXPECT_EQ(loaded.darkToobar, toolbar);
                EXPECT_EQ(loaded.themeName, u"CorvalentNew");
            }
        }
    }
}

}  // namespace
