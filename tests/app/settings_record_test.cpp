/*
 * Follows the settings record through its life: start values, the language guess on a first run,
 * loading, saving, the count of days since the first run and the one record the process shares.
 * Most tests pass in a store and locale facts, run MakeSettingsRecord before LoadSettings as the
 * program does, and use the store's counters or contents to see what was opened and saved. The
 * guess belongs to the step that creates the store, so it normally runs in construction and not
 * again in the load. The last test uses the functions without arguments and needs a process of its
 * own.
 */
#include "app/settings/settings_record.h"

#include <gtest/gtest.h>

#include "app/settings/program_settings.h"
#include "app/settings/settings_load_save.h"
#include "platform/settings_store.h"
#include "platform/settings_store_file.h"
#include "tests/test_support.h"

namespace {

using platform::MemorySettingsStore;

TEST(SettingsRecord, StartValues) {
    const app::SettingsRecord r;
    // General part.
    EXPECT_EQ(r.Locale, u"English");
    EXPECT_EQ(r.partnerId, -1);
    EXPECT_EQ(r.partnerOff, 0);
    EXPECT_TRUE(r.partnerCode.empty() && r.partnerName.empty() && r.programShort.empty() &&
                r.partnerCompaignInfo.empty() && r.innolan.empty());
    EXPECT_EQ(r.darkToobar, 1);
    EXPECT_EQ(r.darkTheme, 0);
    EXPECT_EQ(r.colorTheme, 0);
    EXPECT_EQ(r.themeName, u"CorvalentNew");
    EXPECT_EQ(r.disableAI, 0);
    EXPECT_FALSE(r.disableUpdates);
    EXPECT_FALSE(r.onceMajorUpdate);
    EXPECT_EQ(r.lastUpdate, 0);
    // ASSERT ends the test at the first byte that is not zero, instead of reporting each one of
    // the block.
    for (uint8_t byte : r.blockedPromos) ASSERT_EQ(byte, 0);
    // Mail options: one combined PDF named "combined.pdf" with images.
    EXPECT_EQ(r.eml_format, 0);
    EXPECT_EQ(r.eml_output_mode, 1);
    EXPECT_TRUE(r.eml_include_images);
    EXPECT_EQ(r.eml_merged_output_name, u"combined.pdf");
    EXPECT_FALSE(r.mail_page_break);
    EXPECT_EQ(r.mail_attach_mode, 0);
    EXPECT_EQ(r.ui_mail_preview_h, 0);
    // Picture options.
    EXPECT_EQ(r.canvasWidth, 1280);
    EXPECT_EQ(r.canvasHeight, 1024);
    EXPECT_FALSE(r.useCanvas);
    EXPECT_EQ(r.canvasColor, 0u);
    EXPECT_EQ(r.freeAngle, 0);
    EXPECT_EQ(r.freeAngleInterpolation, 0);
    EXPECT_EQ(r.freeAngleOverflow, 0);
    EXPECT_EQ(r.freeAngleOverflowChoice, 0);
    EXPECT_FALSE(r.freeAngleKeepSize);
    EXPECT_EQ(r.jpegQuality, 90);
    EXPECT_EQ(r.dpiX, 100);
    EXPECT_EQ(r.dpiY, 100);
    EXPECT_EQ(r.resampleMethod, 5);
    EXPECT_EQ(r.targetFileSizeKb, 0);
    EXPECT_FALSE(r.targetFileSizeMode);
    EXPECT_EQ(r.tiffCompression, 1);
    EXPECT_EQ(r.gifOption, 0);
    EXPECT_FALSE(r.autoRotate);
    EXPECT_EQ(r.rotateAngle, 0);
    // Neither watermark is drawn.
    EXPECT_TRUE(r.textWatermark.text.empty());
    EXPECT_TRUE(r.logoWatermark.imagePath.empty());

    const app::WatermarkSpec& text = r.textWatermark;
    EXPECT_TRUE(text.imagePath.empty());
    EXPECT_EQ(text.alignment, 0);
    EXPECT_EQ(text.font.faceName, u"Arial");
    EXPECT_EQ(text.font.height, -19);
    EXPECT_EQ(text.font.weight, 400);
    EXPECT_EQ(text.font.outPrecision, 3);
    EXPECT_EQ(text.font.clipPrecision, 2);
    EXPECT_EQ(text.font.quality, 1);
    EXPECT_EQ(text.font.pitchAndFamily, 0x22);
    EXPECT_EQ(text.pointSize, 14);
    EXPECT_EQ(text.textColor, 0u);
    EXPECT_EQ(text.transparency, 70);
    EXPECT_FALSE(text.useBackground);
    EXPECT_EQ(text.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(text.position, 4);
    EXPECT_EQ(text.offsetX, 0);
    EXPECT_EQ(text.offsetY, 0);

    // The two watermarks do not share their start values: the transparency is 20 here against 70
    // for the text, and the position 6 against 4.
    const app::WatermarkSpec& logo = r.logoWatermark;
    EXPECT_EQ(logo.transparency, 20);
    EXPECT_EQ(logo.position, 6);
    EXPECT_TRUE(logo.text.empty() && logo.font.faceName.empty());
    // The logo's text fields start at zero or empty and do not take the text watermark's values,
    // such as the height of -19 or the white background.
    EXPECT_EQ(logo.font.height, 0);
    EXPECT_EQ(logo.pointSize, 0);
    EXPECT_EQ(logo.backgroundColor, 0u);
}

// A first run: no store yet. The guess at construction creates it, the reader finds it empty,
// every field keeps its start value and the guess does not run a second time.
TEST(SettingsRecord, FirstRunGuessesOnceAndKeepsTheDefaults) {
    MemorySettingsStore store;
    app::SettingsRecord record = app::MakeSettingsRecord(store, {7, 7, "DE"});
    EXPECT_EQ(record.Locale, u"Deutsch");
    EXPECT_TRUE(store.exists());
    // The locale differs from the one used at construction, so a second guess would replace the
    // language and be noticed.
    app::LoadSettings(record, store, {12, 12, "FR"});
    EXPECT_EQ(store.openCount, 2);  // the guess and the reader; no second guess
    EXPECT_EQ(record.Locale, u"Deutsch");
    EXPECT_EQ(record.darkToobar, 1);
    EXPECT_EQ(record.themeName, u"CorvalentNew");
    EXPECT_EQ(record.partnerId, -1);
    EXPECT_EQ(record.eml_merged_output_name, u"combined.pdf");
    // Neither the guess nor the load saves anything. The guessed language exists only in the
    // record until SaveSettings runs.
    EXPECT_EQ(store.saveCount, 0);

    // The first save stores the guess as the language.
    ASSERT_TRUE(app::SaveSettings(record, store, "/usr/bin/postrel"));
    EXPECT_EQ(store.saved().at("Locale"), platform::SettingValue::String(u"Deutsch"));
}

TEST(SettingsRecord, FirstRunWithoutASettingsFile) {
    test_support::TempFolder tmp;
    // The parent folder does not exist yet, so opening the store has to create it along with the
    // file.
    const std::filesystem::path file = tmp / "corvalent" / "PostrelKey.reg";
    platform::FileSettingsStore store(file);
    app::SettingsRecord record = app::MakeSettingsRecord(store, {7, 7, "DE"});
    // Construction leaves a file with nothing but its header line. The guessed language is not in
    // it.
    EXPECT_EQ(test_support::ReadFile(file), "POSTREL SETTINGS 1\n");
    app::LoadSettings(record, store, {12, 12, "FR"});  // a second guess would give Français
    EXPECT_EQ(record.Locale, u"Deutsch");
    EXPECT_EQ(record.darkToobar, 1);
    EXPECT_EQ(record.themeName, u"CorvalentNew");
    EXPECT_EQ(record.partnerId, -1);
    // Loading reads the file without changing it.
    EXPECT_EQ(test_support::ReadFile(file), "POSTREL SETTINGS 1\n");
}

TEST(SettingsRecord, ConstructionEmptiesTheInstallerLanguageTheGuessRead) {
    MemorySettingsStore store;
    // The installer's language takes precedence over the German locale, so the guess gives French.
    store.Store("innolan", platform::SettingValue::String(u"french"));
    app::SettingsRecord record = app::MakeSettingsRecord(store, {7, 7, "DE"});
    EXPECT_EQ(record.Locale, u"Français");
    // The guess reads this value but does not leave it in the record. It returns only when
    // LoadSettings reads the store.
    EXPECT_TRUE(record.innolan.empty());
    app::LoadSettings(record, store, {});
    EXPECT_EQ(record.innolan, u"french");
}

TEST(SettingsRecord, AStoreMadeByTheReaderGuessesAgain) {
    MemorySettingsStore store;
    store.failOpen = true;
    // The store cannot be opened, so it is not created, and the empty locale facts leave the
    // language at English.
    app::SettingsRecord record = app::MakeSettingsRecord(store, {});
    EXPECT_EQ(record.Locale, u"English");
    store.failOpen = false;
    // This call is now the one that creates the store, so the guess runs here, with the locale
    // given to the reader, and replaces the earlier English.
    app::LoadSettings(record, store, {16, 16, ""});
    EXPECT_EQ(record.Locale, u"Italiano");
}

TEST(SettingsRecord, AStoreThatCannotBeOpenedLeavesTheRecordAsItIs) {
    MemorySettingsStore store;
    store.Store("eml_format", platform::SettingValue::Dword(2));
    store.failOpen = true;
    // Built directly and not through MakeSettingsRecord, so no guess has touched it and the checks
    // below see plain start values.
    app::SettingsRecord record;
    // A failed open must bring in neither the stored 2 nor a language guessed from the locale
    // passed here.
    app::LoadSettings(record, store, {7, 7, ""});
    EXPECT_EQ(record.eml_format, 0);
    EXPECT_EQ(record.Locale, u"English");
}

TEST(SettingsRecord, DaysSinceFirstRun) {
    MemorySettingsStore store;
    const int64_t start = 1767225600;  // 2026-01-01
    EXPECT_EQ(app::DaysSinceFirstRun(store, start), 0);
    // 1767225600 is 0x6955B900, stored as eight bytes with the lowest first. The length is given
    // explicitly because the first byte is zero and would otherwise end the string at once.
    EXPECT_EQ(store.saved().at("firstRunTime"),
              platform::SettingValue::Binary(std::string("\x00\xb9\x55\x69\x00\x00\x00\x00", 8)));
    // One second short of a full day still counts as 0, because only whole days are counted.
    EXPECT_EQ(app::DaysSinceFirstRun(store, start + 86399), 0);
    EXPECT_EQ(app::DaysSinceFirstRun(store, start + 3 * 86400 + 1), 3);
    // A time before the stamp gives 0, not -5.
    EXPECT_EQ(app::DaysSinceFirstRun(store, start - 86400 * 5), 0);  // clock set back
    // Only the first call writes the stamp. The later ones, including the one with the clock set
    // back, leave it as it is.
    EXPECT_EQ(store.saveCount, 1);

    MemorySettingsStore broken;
    broken.failOpen = true;
    // With no store to keep a stamp in, every call counts as the first day.
    EXPECT_EQ(app::DaysSinceFirstRun(broken, start), 0);
    EXPECT_EQ(broken.saveCount, 0);
}

// The process-wide record is built by its first use, from the user's settings file and locale;
// nothing touches the file before. Run in a child so that this test's environment builds it.
TEST(SettingsRecord, TheProcessRecordIsBuiltOnFirstUse) {
    test_support::TempFolder tmp;
    const std::filesystem::path file = tmp / "corvalent" / "PostrelKey.reg";
    // The block runs in a child process, so its environment and its record do not reach other
    // tests. The variables are set before the first GetSettings, which builds the record once, and
    // the three that take precedence over LANG are removed. Exit codes 1 to 4 tell which step
    // failed. _exit skips exit handlers and static destructors, so what the file holds afterwards
    // was written by SaveSettings itself.
    EXPECT_EXIT(
        {
            ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
            ::setenv("LANG", "de_DE.UTF-8", 1);
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
            if (std::filesystem::exists(file)) ::_exit(1);
            app::SettingsRecord& record = app::GetSettings();
            if (record.Locale != u"Deutsch" || !std::filesystem::exists(file)) ::_exit(2);
            if (&record != &app::GetSettings()) ::_exit(3);
            app::LoadSettings();
            record.eml_format = 2;
            ::_exit(app::SaveSettings() ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    // The file outlives the child, and the parent still owns the temporary folder, so the result
    // can be read here.
    const std::string text = test_support::ReadFile(file);
    EXPECT_NE(text.find("\n\"eml_format\"=dword:00000002\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\"Locale\"=\"Deutsch\"\n"), std::string::npos) << text;
    // Only the start of the path is checked, because the rest depends on where the test program
    // lies.
    EXPECT_NE(text.find("\n\"path\"=\"/"), std::string::npos) << text;
}

}  // namespace
