/*
 * Checks the fixed texts of the main window: menu captions, control captions, tool button labels,
 * byte sizes, the file counter, the start button and the destination list. Tests that depend on a
 * language write a small language file into a temporary folder, open a LocaleManager on it and
 * pass that manager to the function under test. Until SetLanguage is called the built-in English
 * texts apply, and afterwards a key missing from the file still falls back to them. The size, tool
 * button and destination tests need no manager and compare plain values.
 */
#include "shell/main_window_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/texts/locale_manager.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace shell {
namespace {

// Reduces a menu to its command numbers in display order, so one comparison covers both the set of
// items and their order. A separator shows up as 0.
std::vector<int> Commands(const MenuSpec& menu) {
    std::vector<int> commands;
    for (const MenuItemSpec& item : menu.items) commands.push_back(item.command);
    return commands;
}

TEST(MainWindowMenus, TheBarReadsFileViewHelp) {
    const auto bar = MainMenuBar();
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0].key, "MENU_FILE");
    EXPECT_EQ(Commands(bar[0]), (std::vector<int>{1003, 1004, 1005, 1006, 0, 32772}));
    EXPECT_EQ(bar[1].key, "MENU_VIEW");
    EXPECT_EQ(Commands(bar[1]), (std::vector<int>{1128, 1130, 1132}));
    EXPECT_EQ(bar[2].key, "MENU_HELP");
    // The Help menu's code puts the check-for-updates item in before the separator.
    EXPECT_EQ(Commands(bar[2]), (std::vector<int>{32787, 32995, 0, 32778}));
}

class MainWindowTextsTest : public testing::Test {
protected:
    // The file defines only some keys on purpose, so one language exercises both translated texts
    // and the fallback. SHELL_FILES_MANY has its %s and %d in the opposite order to
    // SHELL_FILES_ONE, which the file counter test relies on.
    void SetUp() override {
        texts_test::WriteLanguageFile(
            folder_ / "xx.lan",
            u"APP_LANGUAGE=Test\nMENU_FILE=&Datei\nSHELL_FILES_MANY=%s Dateien %d\n"
            u"SHELL_FILES_ONE=%d Datei (%s)\nIDC_VIEW_THUMB=Mini&aturen\n"
            u"SHELL_ADD_FILES=&Dateien\nSHELL_TITLE_MESSAGES=Nachrichten\n");
    }
    test_support::TempFolder folder_;
};

TEST_F(MainWindowTextsTest, MenuCaptionsComeFromTheLanguageAndTheBuiltInTexts) {
    app::LocaleManager texts(folder_.path());
    texts.SetLanguage(u"xx");
    EXPECT_EQ(MenuText(texts, MainMenuBar()[0]), u"&Datei");
    // MENU_HELP has no line in xx.lan, so the built-in caption is expected even though the
    // language is set.
    EXPECT_EQ(MenuText(texts, MainMenuBar()[2]), u"&Help");
    EXPECT_EQ(MenuItemText(texts, MainMenuBar()[0].items.back()), u"&Exit");
    EXPECT_EQ(MenuItemText(texts, MainMenuBar()[1].items.front()), u"Mini&aturen");
    EXPECT_EQ(MenuItemText(texts, MainMenuBar()[2].items.front()), u"Report a Bug...");
    EXPECT_EQ(MenuItemText(texts, MainMenuBar()[2].items[2]), u"");  // a separator
}

TEST_F(MainWindowTextsTest, ControlCaptionsTakeTheShellTextsAndDropMnemonicsWhereSaid) {
    app::LocaleManager texts(folder_.path());
    texts.SetLanguage(u"xx");
    const std::map<int, std::u16string> expected = {
        {kAddFilesCommand, u"&Dateien"},      // mnemonic kept
        {kAddFolderCommand, u"Add fol&der"},  // the shell's text replaces "IDC_ADD_DIR"
        {kRemoveAllCommand, u"&Clear all"},
        {kDestinationLabelControl, u"Save to"},
        {kOptionsCommand, u"Options"},  // no shell text: the older one stays
        {kStructureControl, u"Keep subfolders"},
        {kViewThumbnailsCommand, u"Miniaturen"},  // mnemonic removed
        {kViewDetailsCommand, u"Details"},
        {kBrowseCommand, u"Browse folder"},
        {kStartCommand, u""},
    };
    for (const auto& [control, text] : expected) {
        EXPECT_EQ(ControlText(texts, control), text) << control;
    }
    // Every ampersand goes, including both of a doubled pair and one at the end with no letter
    // after it.
    EXPECT_EQ(RemoveMnemonics(u"&A&&B&"), u"AB");
}

TEST(MainWindowTexts, CompactToolRowKeepsOnlyTheAddFilesText) {
    for (int command :
         {kAddFilesCommand, kAddFolderCommand, kRemoveSelectedCommand, kRemoveAllCommand}) {
        EXPECT_TRUE(ToolButtonShowsText(command, 0)) << command;
        // With the second argument at 1, only the add-files button keeps its text; with 0, all
        // four do.
        EXPECT_EQ(ToolButtonShowsText(command, 1), command == kAddFilesCommand) << command;
    }
}

TEST(MainWindowTexts, ByteSizeText) {
    // Values show at most three significant digits and are cut off, not rounded. 1024 * 1000 bytes
    // would need four digits as KB, so it moves up a unit: 1024000 / 1048576 is 0.976, shown as
    // 0.97. The largest 64-bit value is just under 16 EB and shows as 15.9.
    const std::map<uint64_t, std::u16string> cases = {
        {0, u"0 bytes"},
        {1023, u"1023 bytes"},
        {1024, u"1.00 KB"},
        {1536, u"1.50 KB"},
        {1024 * 1000, u"0.97 MB"},
        {15 * 1024 * 1024 + 512 * 1024, u"15.5 MB"},
        {150ull * 1024 * 1024 * 1024, u"150 GB"},
        {~0ull, u"15.9 EB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ByteSizeText(bytes), text) << bytes;
}

TEST_F(MainWindowTextsTest, FileCounter) {
    app::LocaleManager texts(folder_.path());
    TitleBlockTexts counter = FileCounterTexts(texts, "SHELL_TITLE_MESSAGES", 1, 1536);
    EXPECT_EQ(counter.title, u"Messages");
    EXPECT_EQ(counter.subtitle, u"1 file \u00B7 1.50 KB");
    EXPECT_EQ(FileCounterTexts(texts, "SHELL_TITLE_MESSAGES", 0, 0).subtitle, u"No files yet");
    EXPECT_EQ(FileCounterTexts(texts, "", 0, 0).title, u"");

    // The same manager is switched in place, so the calls below read the new language without
    // being given another object.
    texts.SetLanguage(u"xx");
    EXPECT_EQ(FileCounterTexts(texts, "SHELL_TITLE_MESSAGES", 1, 1536).subtitle,
              u"1 Datei (1.50 KB)");
    // Swapped directives: the English text is filled instead.
    counter = FileCounterTexts(texts, "SHELL_TITLE_MESSAGES", 3, 2048);
    // The title stays translated while the subtitle falls back, so the fallback applies to a
    // single text and not to the whole language.
    EXPECT_EQ(counter.title, u"Nachrichten");
    EXPECT_EQ(counter.subtitle, u"3 files \u00B7 2.00 KB");
}

TEST_F(MainWindowTextsTest, StartButtonCaption) {
    app::LocaleManager texts(folder_.path());
    const ActionCaptionKeys keys{"SHELL_ACTION_CONVERT_NONE", "SHELL_ACTION_CONVERT_ONE",
                                 "SHELL_ACTION_CONVERT_MANY"};
    // A running job wins over the count, so 3 messages still give "Stop". When idle, -1 gives the
    // plain "Start", and 0, 1 and 12 pick the none, one and many keys in turn.
    const struct {
        bool running;
        int count;
        std::u16string caption;
    } cases[] = {
        {true, 3, u"Stop"},
        {false, -1, u"Start"},
        {false, 0, u"Convert messages"},
        {false, 1, u"Convert 1 message"},
        {false, 12, u"Convert 12 messages"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartButtonCaption(texts, c.running, c.count, keys), c.caption) << c.count;
    }
}

TEST(DestinationList, RebuildKeepsTheUsersFoldersAndTheirChoice) {
    // The overwrite caption takes entry 0, so each folder sits one place later in the list:
    // folders[1], "/srv/pdf", is selection 2.
    const std::vector<std::u16string> folders = {u"/home/u/out", u"/srv/pdf"};
    const struct {
        const char* name;
        int selection;
        std::u16string text;
        int expectedSelection;
        std::u16string expectedEdit;
    } cases[] = {
        {"first entry chosen", 0, u"Alte Sprache", 0, u""},
        {"folder chosen", 2, u"/srv/pdf", 2, u""},
        {"typed folder", -1, u"/home/u/new", -1, u"/home/u/new"},
        {"typed with a separator", -1, u"/srv/pdf/", -1, u"/srv/pdf/"},
        {"nothing", -1, u"", -1, u""},
    };
    for (const auto& c : cases) {
        const DestinationListState state =
            RebuildDestinationList(u"Overwrite original files", folders, c.selection, c.text);
        EXPECT_EQ(state.entries, (std::vector<std::u16string>{u"Overwrite original files",
                                                              u"/home/u/out", u"/srv/pdf"}))
            << c.name;
        EXPECT_EQ(state.selection, c.expectedSelection) << c.name;
        EXPECT_EQ(state.editText, c.expectedEdit) << c.name;
    }
    // Two language changes in a row keep every entry and the chosen one.
    DestinationListState state = RebuildDestinationList(u"A", folders, 1, u"/home/u/out");
    // Entry 0 is left out because the rebuild adds its own caption. Passing it along would keep
    // "A" as a folder and give four entries instead of three.
    state = RebuildDestinationList(u"B", {state.entries.begin() + 1, state.entries.end()},
                                   state.selection,
                                   state.entries[static_cast<size_t>(state.selection)]);
    EXPECT_EQ(state.entries.size(), 3u);
    EXPECT_EQ(state.selection, 1);
}

}  // namespace
}  // namespace shell
