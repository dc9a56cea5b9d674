/*
 * Checks how the main window's values move between a SettingsRecord and a settings store.
 * LoadMainWindowSettings copies a stored value into the record only if its type, size and content
 * fit, and otherwise leaves the field alone. SetMainWindowSettings puts the values into the store
 * without saving; the caller's single save then writes them. Most tests use a MemorySettingsStore,
 * whose saved() shows what a save wrote, and the round trip goes through a real file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/settings/settings_load_save.h"
#include "platform/settings_store.h"
#include "platform/settings_store_file.h"
#include "tests/test_support.h"

namespace {

using app::LoadMainWindowSettings;
using app::SetMainWindowSettings;
using app::SettingsRecord;
using platform::MemorySettingsStore;
using platform::SettingType;
using platform::SettingValue;

// The entry that stands for saving next to the source. It is a choice and not a folder, so it is
// neither loaded into LastDir nor stored as one.
constexpr std::u16string_view kBeside = u"Overwrite original files";

// The raw bytes of a text value, with its terminator; joining two of them puts a terminator in the
// middle.
std::string Utf16Bytes(std::u16string_view text) { return SettingValue::String(text).bytes; }

TEST(MainWindowSettings, LoadTakesValuesOfTheirOwnTypeAndSizeOnly) {
    MemorySettingsStore store;
    store.Store("LastDir", SettingValue::String(u"/home/ann/out"));
    store.Store("width", SettingValue::Dword(800));
    store.Store("height", SettingValue::Dword(0));  // 0 is not taken
    store.Store("widthType", SettingValue::Dword(2));
    // The bits are taken as a signed number: 0xFFFFFFFF becomes -1.
    store.Store("heightType", SettingValue::Dword(0xFFFFFFFF));
    store.Store("format", SettingValue::Dword(1));
    store.Store("_case", SettingValue::String(u"2"));                    // a text: not taken
    store.Store("usePrefix", SettingValue::Qword(1));                    // 8 bytes: not taken
    store.Store("useSuffix", SettingValue::Binary("\x01\x00\x00\x00"));  // untyped: not taken
    store.Store("canvas.width", SettingValue::Dword(640));
    store.Store("canvas.height", SettingValue::Dword(480));
    store.Store("canvas.use", SettingValue::Dword(7));
    store.Store("bgcolor", SettingValue::Dword(0x00FF0000));
    store.Store("prefix", SettingValue::String(u"pre_"));
    store.Store("suffix", SettingValue::Dword(3));  // a number: not taken

    SettingsRecord record;
    // Set beforehand to show that a value not taken leaves the field as it was: the stored height
    // is 0 and the stored suffix is a number.
    record.height = 600;
    record.suffix = u"_kept";
    LoadMainWindowSettings(record, store, kBeside);

    EXPECT_EQ(record.LastDir, std::filesystem::path("/home/ann/out"));
    EXPECT_EQ(record.width, 800);
    EXPECT_EQ(record.height, 600);
    EXPECT_EQ(record.widthType, 2);
    EXPECT_TRUE(record.targetFileSizeMode);
    EXPECT_EQ(record.heightType, -1);
    EXPECT_EQ(record.format, 1);
    EXPECT_EQ(record._case, 0);
    EXPECT_FALSE(record.usePrefix);
    EXPECT_FALSE(record.useSuffix);
    EXPECT_EQ(record.canvasWidth, 640);
    EXPECT_EQ(record.canvasHeight, 480);
    EXPECT_TRUE(record.useCanvas);
    EXPECT_EQ(record.canvasColor, 0x00FF0000u);
    EXPECT_EQ(record.prefix, u"pre_");
    EXPECT_EQ(record.suffix, u"_kept");
}

TEST(MainWindowSettings, LastDirRules) {
    struct Case {
        const char* what;
        SettingValue stored;
        std::filesystem::path expected;
    };
    // LastDir takes at most 259 characters: a slash and 258 letters load, one letter more does
    // not. A text ends at its first terminator, so the stored bytes of "/a" and "b" give "/a".
    const Case cases[] = {
        {"empty", SettingValue::String(u""), "/before"},
        {"the next-to-source entry", SettingValue::String(kBeside), "/before"},
        {"259 characters fit", SettingValue::String(u"/" + std::u16string(258, u'd')),
         "/" + std::string(258, 'd')},
        {"260 characters do not", SettingValue::String(u"/" + std::u16string(259, u'd')),
         "/before"},
        {"a number", SettingValue::Dword(5), "/before"},
        {"up to its terminator", SettingValue::TextBytes(Utf16Bytes(u"/a") + Utf16Bytes(u"b")),
         "/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore store;
        store.Store("LastDir", c.stored);
        SettingsRecord record;
        record.LastDir = "/before";
        LoadMainWindowSettings(record, store, kBeside);
        EXPECT_EQ(record.LastDir, c.expected);
    }
}

TEST(MainWindowSettings, NothingIsLoadedFromAStoreThatCannotBeOpened) {
    MemorySettingsStore store;
    store.Store("width", SettingValue::Dword(800));
    store.failOpen = true;
    SettingsRecord record;
    LoadMainWindowSettings(record, store, kBeside);
    // Width 800 is in the store, so the 0 shows that after a failed open the value is not taken.
    EXPECT_EQ(record.width, 0);
}

TEST(MainWindowSettings, TheWindowValuesGoIntoTheNextSaveAlone) {
    MemorySettingsStore store;
    store.Store("LastDir", SettingValue::String(u"/earlier"));
    SettingsRecord record;
    record.widthType = -1;
    record.usePrefix = true;
    record.useCanvas = true;
    record.canvasColor = 0x00FFFFFF;
    record.prefix = u"p";

    // The next-to-source entry keeps the stored destination.
    SetMainWindowSettings(record, store, kBeside, kBeside);
    EXPECT_EQ(store.saveCount, 0);  // the caller's one save writes them
    ASSERT_TRUE(store.Save());
    const auto& saved = store.saved();
    EXPECT_EQ(saved.at("LastDir"), SettingValue::String(u"/earlier"));
    // The reverse of the load: -1 is stored as 0xFFFFFFFF, and a bool as 1 or 0.
    EXPECT_EQ(saved.at("widthType"), SettingValue::Dword(0xFFFFFFFF));
    EXPECT_EQ(saved.at("usePrefix"), SettingValue::Dword(1));
    EXPECT_EQ(saved.at("useSuffix"), SettingValue::Dword(0));
    EXPECT_EQ(saved.at("canvas.use"), SettingValue::Dword(1));
    EXPECT_EQ(saved.at("canvas.width"), SettingValue::Dword(1280));
    EXPECT_EQ(saved.at("bgcolor"), SettingValue::Dword(0x00FFFFFF));
    EXPECT_EQ(saved.at("prefix"), SettingValue::String(u"p"));
    EXPECT_EQ(saved.at("suffix"), SettingValue::String(u""));

    // The mail options are the settings record's own values: this save writes none of them.
    const std::set<std::string> windowValues = {
        "LastDir",       "width",      "height",    "widthType", "heightType",
        "format",        "_case",      "usePrefix", "useSuffix", "canvas.width",
        "canvas.height", "canvas.use", "bgcolor",   "prefix",    "suffix"};
    // The loop finds a name that should not be saved and the size check a missing one; together
    // they prove the two sets equal. A value added to the window's save has to be added to
    // windowValues as well.
    for (const auto& [name, value] : saved) EXPECT_EQ(windowValues.count(name), 1u) << name;
    EXPECT_EQ(saved.size(), windowValues.size());

    // A real folder replaces the stored one, and the record's LastDir follows, so both agree.
    SetMainWindowSettings(record, store, u"/home/ann/new", kBeside);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.saved().at("LastDir"), SettingValue::String(u"/home/ann/new"));
    EXPECT_EQ(record.LastDir, std::filesystem::path("/home/ann/new"));
}

TEST(MainWindowSettings, RoundTripThroughTheSettingsFile) {
    test_support::TempFolder temp;
    const auto file = temp.path() / "PostrelKey.reg";
    // Within the 259 characters that a load accepts, so the path must come back whole.
    const std::u16string destination = u"/" + std::u16string(199, u'd');  // 200 characters

    SettingsRecord written;
    written.width = 1024;
    written.height = 768;
    written.widthType = 1;
    written.heightType = 2;
    written.format = 2;
    written._case = 2;
    written.usePrefix = true;
    written.useSuffix = true;
    written.canvasWidth = 300;
    written.canvasHeight = 200;
    written.useCanvas = true;
    written.canvasColor = 0x00123456;
    written.prefix = u"vor_";
    written.suffix = u"_nach";
    written.eml_format = 1;
    written.mail_attach_mode = 2;
    {
        // This store ends with its block, so the second one below has only the file to read from.
        platform::FileSettingsStore store(file);
        ASSERT_NE(store.Open(), platform::StoreOpenResult::Failed);
        // Must come before SaveSettings: it only fills the store, and that one save writes the
        // window values and the record's own.
        SetMainWindowSettings(written, store, destination, kBeside);
        ASSERT_TRUE(app::SaveSettings(written, store, "/usr/bin/postrel"));
    }

    SettingsRecord read;
    platform::FileSettingsStore store(file);
    // Two loads are needed, as there are two groups of values: this one brings the mail options
    // eml_format and mail_attach_mode, the next one the window values.
    app::LoadSettings(read, store, app::LocaleFacts{});
    LoadMainWindowSettings(read, store, kBeside);
    EXPECT_EQ(read.LastDir.native(), std::string(1, '/') + std::string(199, 'd'));
    EXPECT_EQ(read.width, 1024);
    EXPECT_EQ(read.height, 768);
    EXPECT_EQ(read.widthType, 1);
    EXPECT_EQ(read.heightType, 2);
    EXPECT_EQ(read.format, 2);
    EXPECT_EQ(read._case, 2);
    EXPECT_TRUE(read.usePrefix);
    EXPECT_TRUE(read.useSuffix);
    EXPECT_EQ(read.canvasWidth, 300);
    EXPECT_EQ(read.canvasHeight, 200);
    EXPECT_TRUE(read.useCanvas);
    EXPECT_EQ(read.canvasColor, 0x00123456u);
    EXPECT_EQ(read.prefix, u"vor_");
    EXPECT_EQ(read.suffix, u"_nach");
    EXPECT_EQ(read.eml_format, 1);
    EXPECT_EQ(read.mail_attach_mode, 2);
}

}  // namespace
