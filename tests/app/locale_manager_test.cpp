/*
 * Writes small language files into a temporary folder and checks which texts app::LocaleManager
 * then gives. A manager scans its folder when it is built and again in RescanLanguages, and both
 * end with "en" as the current language, so a test puts its files in place, lets a scan happen and
 * then picks a language. GetText normally answers from the file of that language, then from the
 * built-in English, then with the key itself. The last tests cover lookups from several threads
 * and the one manager behind the free functions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/texts/locale_manager.h"
#include "app/texts/maker_addresses.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace {

using texts_test::Encoding;
using texts_test::WriteLanguageFile;

// Gives a braced list a type that can be compared with the language list. The parentheses of the
// call also keep the commas between the braces from splitting the arguments of the EXPECT_EQ
// macro.
std::vector<app::LanguageListEntry> List(std::initializer_list<app::LanguageListEntry> entries) {
    return entries;
}

class LocaleManagerTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return folder_.path(); }
    void Write(const std::string& fileName, std::u16string_view text,
               Encoding encoding = Encoding::Utf16LeBom) {
        WriteLanguageFile(folder_ / fileName, text, encoding);
    }
    // A UTF-8 file with the cases the lookup test needs: a plain text, an empty IDC_STOP, and
    // three address keys that the manager must not take from a file.
    void WriteGerman() {
        Write("de.lan",
              u"APP_LANGUAGE=Deutsch\nIDC_START=Starten\nIDC_STOP=\n"
              u"APP_UPDATE_URL=http://elsewhere.example/\nSUPPORT_EMAIL=x@elsewhere.example\n"
              u"WATERM_URL=file:///bin/sh\n",
              Encoding::Utf8Bom);
    }
    // Upper-case file name and big-endian text: the scan must accept the extension in either case
    // and the reader must follow the byte order mark.
    void WriteFrench() {
        Write("FR.LAN", u"APP_LANGUAGE=Fran\u00E7ais\nIDC_START=D\u00E9marrer\n",
              Encoding::Utf16BeBom);
    }

    test_support::TempFolder folder_;
};

TEST_F(LocaleManagerTest, ScanListsLanguageFilesByTheirNames) {
    WriteGerman();
    WriteFrench();
    Write("x.lan", u"IDC_START=X\n", Encoding::Utf16LeNoBom);  // no APP_LANGUAGE line
    Write(".lan", u"APP_LANGUAGE=Nameless\n");
    Write("de.lanx", u"APP_LANGUAGE=Longer\n");
    Write("notes.txt", u"APP_LANGUAGE=Text\n");
    std::filesystem::create_directory(Folder() / "dir.lan");

    app::LocaleManager manager(Folder());
    // The names are in code unit order, with upper case before lower case: 'F' is 0x46 and 'd' is
    // 0x64. x.lan names no language and so shows as English. The file with no name before its
    // extension, the two other extensions and the folder named dir.lan are not listed.
    EXPECT_EQ(manager.GetLanguageList(),
              List({{u"FR", u"Fran\u00E7ais"}, {u"de", u"Deutsch"}, {u"x", u"English"}}));
    EXPECT_EQ(manager.GetLanguageFolder(), Folder());
    // Construction ends with "en", which has no file here: the built-in English shows.
    EXPECT_EQ(manager.GetCurrentLanguage(), u"en");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");

    manager.SelectLanguageByIndex(0);
    EXPECT_EQ(manager.GetCurrentLanguage(), u"FR");
    EXPECT_EQ(manager.GetLanguageFilePath(), Folder() / "FR.LAN");
    EXPECT_EQ(manager.GetText("IDC_START"), u"D\u00E9marrer");
    manager.SelectLanguageByIndex(3);  // outside the list
    EXPECT_EQ(manager.GetCurrentLanguage(), u"FR");
    // Index 2 is x.lan, which was written without a byte order mark and is still read as UTF-16.
    manager.SelectLanguageByIndex(2);
    EXPECT_EQ(manager.GetText("IDC_START"), u"X");
}

TEST_F(LocaleManagerTest, EmptyFolderFallsBackToEnglish) {
    app::LocaleManager manager(Folder());
    // The list is not empty even without files: it holds one entry for the built-in English.
    EXPECT_EQ(manager.GetLanguageList(), List({{u"en", u"English"}}));
    EXPECT_EQ(manager.GetCurrentLanguage(), u"en");
    EXPECT_EQ(manager.GetLanguageFilePath(), Folder() / "en.lan");
    EXPECT_EQ(manager.GetText("EML_STATUS_OK"), u"OK");
    EXPECT_EQ(manager.GetText("NO_SUCH_KEY"), u"NO_SUCH_KEY");
}

TEST_F(LocaleManagerTest, SharedDataFolderServesAnInstalledProgram) {
    std::filesystem::create_directories(Folder() / "bin");
    std::filesystem::create_directories(Folder() / "share" / "postrel");
    WriteLanguageFile(Folder() / "share" / "postrel" / "de.lan", u"APP_LANGUAGE=Deutsch\n");
    app::LocaleManager installed(Folder() / "bin");
    EXPECT_EQ(installed.GetLanguageFolder(), Folder() / "share" / "postrel");
    EXPECT_EQ(installed.GetLanguageList(), List({{u"de", u"Deutsch"}}));

    // Files beside the program win over the shared folder.
    WriteLanguageFile(Folder() / "bin" / "fr.lan", u"APP_LANGUAGE=Fran\u00E7ais\n");
    // The scan chooses the folder again, so the new file in bin moves the manager away from
    // share/postrel.
    installed.RescanLanguages();
    EXPECT_EQ(installed.GetLanguageFolder(), Folder() / "bin");
    EXPECT_EQ(installed.GetLanguageList(), List({{u"fr", u"Fran\u00E7ais"}}));
}

TEST_F(LocaleManagerTest, LookupsPreferTheFileButNeverForAddresses) {
    WriteGerman();
    Write("long.lan", u"APP_LANGUAGE=Long\nLONG=" + std::u16string(5000, u'a') + u"\n");
    app::LocaleManager manager(Folder());
    manager.SetLanguage(u"de");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Starten");
    EXPECT_EQ(manager.GetText("IDC_STOP"), u"Stop");  // empty in the file: the default
    EXPECT_EQ(manager.GetText("idc_start"), u"idc_start");
    EXPECT_EQ(manager.GetText("APP_UPDATE_URL"), app::texts::kVersionFileAddress);
    EXPECT_EQ(manager.GetText("SUPPORT_EMAIL"), app::texts::kSupportEmailAddress);
    EXPECT_EQ(manager.GetText("WATERM_URL"), u"");

    manager.SetLanguage(u"long");
    // The file holds 5000 units and the answer is cut to kMaxTextLength. The test shows the cut
    // only while that limit is below 5000.
    EXPECT_EQ(manager.GetText("LONG"),
              std::u16string(app::LocaleManagerBase::kMaxTextLength, u'a'));
}

TEST_F(LocaleManagerTest, SelectionByDisplayName) {
    WriteGerman();
    WriteFrench();
    Write("pt.lan", u"APP_LANGUAGE=Portugu\u00EAs\nIDC_START=Iniciar\n");
    app::LocaleManager manager(Folder());

    std::u16string wanted = u"Deutsch";
    EXPECT_TRUE(manager.SelectLanguageByDisplayName(wanted));
    EXPECT_EQ(manager.GetCurrentLanguage(), u"de");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Starten");

    // No file carries the name: the language that was current stays.
    wanted = u"deutsch";
    EXPECT_FALSE(manager.SelectLanguageByDisplayName(wanted));
    EXPECT_EQ(manager.GetCurrentLanguage(), u"de");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Starten");

    // The damaged forms of the Portuguese name are repaired in the caller's string.
    for (std::u16string damaged : {std::u16string(u"\u0420\u00A0ortugu\u0413\u0404s"),
                                   std::u16string(u"Portugu\u0413\u0404s")}) {
        // Start from English each time, or "pt" left by the first form would hide a failure of the
        // second. The forms have 11 and 10 units, and both must become the 9 units of the name in
        // the file.
        manager.SetLanguage(u"en");
        EXPECT_TRUE(manager.SelectLanguageByDisplayName(damaged));
        EXPECT_EQ(damaged, u"Portugu\u00EAs");
        EXPECT_EQ(manager.GetCurrentLanguage(), u"pt");
        EXPECT_EQ(manager.GetText("IDC_START"), u"Iniciar");
    }
}

// Both files show as English, a.lan because it has no APP_LANGUAGE line. The name alone cannot
// tell them apart, and the choice falls on "a", which comes first in the list.
TEST_F(LocaleManagerTest, FileWithoutItsNameAnswersEnglish) {
    Write("a.lan", u"IDC_START=A\n");
    Write("en.lan", u"APP_LANGUAGE=English\nIDC_START=Go\n");
    app::LocaleManager manager(Folder());
    EXPECT_EQ(manager.GetText("IDC_START"), u"Go");
    std::u16string wanted = u"English";
    EXPECT_TRUE(manager.SelectLanguageByDisplayName(wanted));
    EXPECT_EQ(manager.GetCurrentLanguage(), u"a");
}

TEST_F(LocaleManagerTest, UnreadableFileLeavesNoTextsOfTheLastLanguage) {
    WriteGerman();
    app::LocaleManager manager(Folder());
    manager.SetLanguage(u"de");
    ASSERT_EQ(manager.GetText("IDC_START"), u"Starten");

    // "en" has no file: English, not the German of the file read before.
    manager.SetLanguage(u"en");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");

    manager.SetLanguage(u"de");
    std::filesystem::remove(Folder() / "de.lan");
    // Reading again with the file gone keeps the language name but drops its texts.
    manager.LoadLanguageFile();
    EXPECT_EQ(manager.GetCurrentLanguage(), u"de");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");

    // A name is never a path out of the text folder.
    std::filesystem::create_directory(Folder() / "sub");
    app::LocaleManager nested(Folder() / "sub");
    WriteLanguageFile(Folder() / "sub" / "it.lan", u"APP_LANGUAGE=Italiano\n");
    Write("outside.lan", u"IDC_START=Outside\n");
    // Joined to the folder as it stands, this name would reach outside.lan one level up and give
    // "Outside".
    nested.SetLanguage(u"../outside");
    EXPECT_EQ(nested.GetText("IDC_START"), u"Start");
}

TEST_F(LocaleManagerTest, UnknownProgramFolderNeverReadsTheCurrentDirectory) {
    Write("en.lan", u"APP_LANGUAGE=English\nIDC_START=Current\n");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process. It is changed only while the constructor
    // runs, with an en.lan in reach that must not be read, and put back before the checks.
    std::filesystem::current_path(Folder());
    app::LocaleManager manager{std::filesystem::path()};
    std::filesystem::current_path(before);
    EXPECT_EQ(manager.GetLanguageList(), List({{u"en", u"English"}}));
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");
}

TEST_F(LocaleManagerTest, RescanFindsNewFilesAndEndsWithEnglish) {
    app::LocaleManager manager(Folder());
    WriteGerman();
    manager.RescanLanguages();
    EXPECT_EQ(manager.GetLanguageList(), List({{u"de", u"Deutsch"}}));
    manager.SetLanguage(u"de");
    manager.RescanLanguages();
    EXPECT_EQ(manager.GetCurrentLanguage(), u"en");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");
}

TEST_F(LocaleManagerTest, LookupsDuringLanguageChangesGiveWholeTexts) {
    // Different letters and lengths make a mixed or shortened text equal to neither. Both lengths
    // must stay within kMaxTextLength, or the lookups would be cut and count as bad.
    const std::u16string german(3000, u'd');
    const std::u16string french(2000, u'f');
    Write("de.lan", u"APP_LANGUAGE=Deutsch\nTEXT=" + german + u"\nOTHER=de\n");
    Write("fr.lan", u"APP_LANGUAGE=Francais\nTEXT=" + french + u"\nOTHER=fr\n");
    app::LocaleManager manager(Folder());
    // Done before the readers start: in English neither key exists, and the keys themselves would
    // come back and count as bad.
    manager.SetLanguage(u"de");

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::u16string text = manager.GetText("TEXT");
                const std::u16string other = manager.GetText("OTHER");
                // The two lookups are separate calls and a change may fall between them, so a
                // German TEXT with a French OTHER is allowed. Each text is checked by itself.
                if ((text != german && text != french) || (other != u"de" && other != u"fr")) {
                    ++bad;
                }
            }
        });
    }
    std::u16string french_name = u"Francais";
    for (int round = 0; round < 100; ++round) {
        manager.SetLanguage(round % 2 ? u"de" : u"fr");
        if (round % 10 == 0) manager.SelectLanguageByDisplayName(french_name);
        if (round % 25 == 0) manager.GetLanguageList();
    }
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(ProgramLocaleManager, OneInstanceForTheProgram) {
    EXPECT_EQ(&app::GetLocaleManager(), &app::GetLocaleManager());
    EXPECT_EQ(app::GetText("EML_STATUS_OK"), app::GetLocaleManager().GetText("EML_STATUS_OK"));
    EXPECT_EQ(app::GetText("APP_NAME"), u"Postrel");
}

}  // namespace
