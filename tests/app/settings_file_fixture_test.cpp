// A settings file as the program wrote it before its settings were one table
// (tests/data/settings/saved_settings.reg, with the installer's values and the first-run stamp
// beside the program's own): it loads to the record that was saved, and the record saves back
// every value the program writes under the same name, with the same type and bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/settings/settings_table.h"
#include "platform/settings_store.h"
#include "platform/settings_store_file.h"
#include "platform/settings_store_format.h"
#include "tests/test_support.h"

namespace {

// Given to both the window loader and the window setter, so both work with the same text. The
// folder in SavedRecord is different, so these tests follow an ordinary output folder.
constexpr std::u16string_view kNextToSource = u"Overwrite original files";
const std::filesystem::path kFixture =
    std::filesystem::path(POSTREL_TEST_DATA_DIR) / "settings" / "saved_settings.reg";

// The record the file was written from, with the installer's values it holds.
app::SettingsRecord SavedRecord() {
    // Begins with the start values, so a compared field that is not set below, such as
    // targetFileSizeMode, is expected to load as its default.
    app::SettingsRecord r;
    r.partnerCode = u"PC-17";
    r.partnerName = u"Partner & Co";
    r.programShort = u"postrel";
    r.partnerCompaignInfo = u"spring-2026";
    r.partnerId = 42;
    r.partnerOff = 1;
    r.innolan = u"german";
    r.darkTheme = 1;
    r.darkToobar = 0;
    r.colorTheme = 2;
    r.themeName = u"Harbour";
    r.disableAI = 3;
    r.blockedPromos[0] = 7;
    // Entries 0, 4 and 5 are set with zeros between them, so a block that is shifted or cut short
    // shows up as a difference.
    r.blockedPromos[4] = 0x2c;
    r.blockedPromos[5] = 0x01;
    r.Locale = u"Deutsch";
    r.disableUpdates = true;
    // One day after 1767225600, the time the load test counts from.
    r.lastUpdate = 1767312000;
    r.onceMajorUpdate = true;
    r.eml_format = 1;
    r.eml_output_mode = 2;
    r.eml_include_images = false;
    // The accented letter checks that text outside ASCII survives the file.
    r.eml_merged_output_name = u"Zusammen \u00e4.pdf";
    r.mail_page_break = true;
    r.mail_attach_mode = 2;
    r.ui_mail_preview_h = 333;
    // The quotation marks must be escaped in the file and unescaped on loading. The save test
    // passes this same folder as UTF-16 text, and the two have to agree.
    r.LastDir = "/home/ann/Mail \"out\"";
    r.width = 1024;
    r.height = 768;
    r.widthType = 1;
    // A negative number, so the sign has to survive storing and loading.
    r.heightType = -1;
    r.format = 3;
    r._case = 2;
    r.usePrefix = true;
    r.useSuffix = true;
    r.prefix = u"pre_";
    r.suffix = u"_post";
    r.canvasWidth = 1600;
    r.canvasHeight = 900;
    r.useCanvas = true;
    r.canvasColor = 0x00336699;
    return r;
}

// Compares field by field, so that a failure names the field and the remaining ones are still
// checked. A new field in the record is not compared until it gets a line here.
void ExpectSameRecord(const app::SettingsRecord& a, const app::SettingsRecord& b) {
    EXPECT_EQ(a.partnerCode, b.partnerCode);
    EXPECT_EQ(a.partnerName, b.partnerName);
    EXPECT_EQ(a.programShort, b.programShort);
    EXPECT_EQ(a.partnerCompaignInfo, b.partnerCompaignInfo);
    EXPECT_EQ(a.partnerId, b.partnerId);
    EXPECT_EQ(a.partnerOff, b.partnerOff);
    EXPECT_EQ(a.innolan, b.innolan);
    EXPECT_EQ(a.darkTheme, b.darkTheme);
    EXPECT_EQ(a.darkToobar, b.darkToobar);
    EXPECT_EQ(a.colorTheme, b.colorTheme);
    EXPECT_EQ(a.themeName, b.themeName);
    EXPECT_EQ(a.disableAI, b.disableAI);
    EXPECT_EQ(a.blockedPromos, b.blockedPromos);
    EXPECT_EQ(a.Locale, b.Locale);
    EXPECT_EQ(a.disableUpdates, b.disableUpdates);
    EXPECT_EQ(a.lastUpdate, b.lastUpdate);
    EXPECT_EQ(a.onceMajorUpdate, b.onceMajorUpdate);
    EXPECT_EQ(a.eml_format, b.eml_format);
    EXPECT_EQ(a.eml_output_mode, b.eml_output_mode);
    EXPECT_EQ(a.eml_include_images, b.eml_include_images);
    EXPECT_EQ(a.eml_merged_output_name, b.eml_merged_output_name);
    EXPECT_EQ(a.mail_page_break, b.mail_page_break);
    EXPECT_EQ(a.mail_attach_mode, b.mail_attach_mode);
    EXPECT_EQ(a.ui_mail_preview_h, b.ui_mail_preview_h);
    EXPECT_EQ(a.LastDir, b.LastDir);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.widthType, b.widthType);
    EXPECT_EQ(a.heightType, b.heightType);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a._case, b._case);
    EXPECT_EQ(a.usePrefix, b.usePrefix);
    EXPECT_EQ(a.useSuffix, b.useSuffix);
    EXPECT_EQ(a.prefix, b.prefix);
    EXPECT_EQ(a.suffix, b.suffix);
    EXPECT_EQ(a.canvasWidth, b.canvasWidth);
    EXPECT_EQ(a.canvasHeight, b.canvasHeight);
    EXPECT_EQ(a.useCanvas, b.useCanvas);
    EXPECT_EQ(a.canvasColor, b.canvasColor);
    EXPECT_EQ(a.targetFileSizeMode, b.targetFileSizeMode);
}

TEST(SettingsFileFixture, LoadsToTheRecordThatWroteIt) {
    test_support::TempFolder temp;
    const std::filesystem::path file = temp.path() / "PostrelKey.reg";
    // The store works on a copy, so nothing it writes can alter the test data that other runs
    // depend on.
    std::filesystem::copy_file(kFixture, file);
    platform::FileSettingsStore store(file);
    app::SettingsRecord loaded;
    app::LoadSettings(loaded, store, app::LocaleFacts{});
    // A second load, after the general one, completes the record with the main window's values.
    // The comparison needs both.
    app::LoadMainWindowSettings(loaded, store, kNextToSource);
    ExpectSameRecord(loaded, SavedRecord());
    // The result is 3 whole days, so the stamp in the file must lie no later than 1767225600 and
    // less than one day before it.
    EXPECT_EQ(app::DaysSinceFirstRun(store, 1767225600 + 3 * 86400), 3);
}

TEST(SettingsFileFixture, SavesBackTheSameNamesTypesAndValues) {
    // Parsed directly and not through a store, which gives the raw type and bytes of each value to
    // compare with.
    const platform::ParsedSettingsFile fixture =
        platform::ParseSettingsFile(test_support::ReadFile(kFixture));
    ASSERT_TRUE(fixture.headerFound);
    // A line that failed to parse would be missing from the expected values, so the test stops
    // here instead of comparing against a shortened list.
    ASSERT_TRUE(fixture.malformedLines.empty());

    app::SettingsRecord record = SavedRecord();
    platform::MemorySettingsStore store;
    app::SetMainWindowSettings(record, store, u"/home/ann/Mail \"out\"", kNextToSource);
    // The program path is a fixed text, which keeps the saved values independent of where the test
    // binary lies.
    ASSERT_TRUE(app::SaveSettings(record, store, "/usr/lib/postrel/postrel"));
    // The whole record goes out in a single save, not one per value.
    EXPECT_EQ(store.saveCount, 1);

    // What the program never writes: the installer's values and the first-run stamp.
    std::set<std::string> notWritten = {"firstRunTime"};
    // The names come from the settings table itself, so a row newly marked as the installer's is
    // left out of the expectation without a change here.
    for (const app::SettingRow& row : app::SettingsTable()) {
        if (row.take == app::TakeRule::Installer) notWritten.insert(std::string(row.name));
    }
    platform::SettingValues expected;
    for (const auto& [name, value] : fixture.values) {
        if (!notWritten.contains(name)) expected.emplace(name, value);
    }
    // Holds only if every name in notWritten occurs in the fixture. With 40 values in the file and
    // 8 names left out, 32 must remain; if one of the 8 were absent from the file, 33 would remain
    // and the difference would be 7.
    EXPECT_EQ(notWritten.size(), fixture.values.size() - expected.size());
    EXPECT_EQ(store.saved(), expected);
    // The map comparison above already decides the result. This loop tells which name differs, and
    // whether in type or in bytes.
    for (const auto& [name, value] : expected) {
        const auto saved = store.saved().find(name);
        // Must stop the test when the name is missing, since the lines below dereference the
        // iterator.
        ASSERT_NE(saved, store.saved().end()) << name;
        EXPECT_EQ(saved->second.type, value.type) << name;
        EXPECT_EQ(saved->second.bytes, value.bytes) << name;
    }
}

}  // namespace
