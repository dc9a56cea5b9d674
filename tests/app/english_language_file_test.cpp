// The English language file that the build writes beside the program: every built-in key with
// its English text, read back exactly; beside a translation, both languages are listed.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/texts/default_texts.h"
#include "app/texts/english_language_file.h"
#include "app/texts/language_file.h"
#include "app/texts/locale_manager.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace {

// The path is fixed at compile time, so the tests read the file that the build produced and not
// one of their own.
const std::filesystem::path kBuiltFile = POSTREL_ENGLISH_LANGUAGE_FILE;

// Compares in both directions: each built-in key must be in the file with its text, and the equal
// count at the end rules out further keys.
TEST(EnglishLanguageFile, TheBuiltFileHoldsEveryBuiltInTextExactly) {
    const std::string bytes = test_support::ReadFile(kBuiltFile);
    ASSERT_FALSE(bytes.empty()) << kBuiltFile;
    // The file starts with the UTF-8 byte order mark.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

    const std::optional<app::texts::TextTable> table = app::texts::ReadLanguageFile(kBuiltFile);
    ASSERT_TRUE(table);
    // The program's default lookup (product table first) is what the file must say.
    const app::LocaleManager defaults{std::filesystem::path()};
    // A set, because a key may stand in both tables; counting it twice would spoil the size
    // comparison below.
    std::set<std::string> keys;
    for (const auto& entries :
         {app::texts::ProductDefaultTexts(), app::texts::SharedDefaultTexts()}) {
        for (const app::texts::DefaultText& entry : entries) keys.emplace(entry.key);
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto found = table->find(key);
        // Has to stop the test, because the next line dereferences the iterator.
        ASSERT_NE(found, table->end());
        EXPECT_EQ(found->second, defaults.GetDefaultText(key));
    }
    EXPECT_EQ(table->size(), keys.size());
    EXPECT_EQ(table->at("APP_LANGUAGE"), u"English");
}

TEST(EnglishLanguageFile, ItIsListedBesideATranslationAndCanBeChosenAgain) {
    test_support::TempFolder folder;
    std::filesystem::copy_file(kBuiltFile, folder / "en.lan");
    texts_test::WriteLanguageFile(folder / "de.lan", u"APP_LANGUAGE=Deutsch\nIDC_START=Starten\n");

    app::LocaleManager manager(folder.path());
    // The code of an entry is the file's name without ".lan", its display name the file's own
    // APP_LANGUAGE text.
    EXPECT_EQ(manager.GetLanguageList(),
              (std::vector<app::LanguageListEntry>{{u"de", u"Deutsch"}, {u"en", u"English"}}));

    std::u16string german = u"Deutsch";
    ASSERT_TRUE(manager.SelectLanguageByDisplayName(german));
    EXPECT_EQ(manager.GetText("IDC_START"), u"Starten");
    std::u16string english = u"English";
    // Going back must replace the German texts, so IDC_START changes from "Starten" to "Start".
    ASSERT_TRUE(manager.SelectLanguageByDisplayName(english));
    EXPECT_EQ(manager.GetCurrentLanguage(), u"en");
    EXPECT_EQ(manager.GetText("IDC_START"), u"Start");
}

TEST(EnglishLanguageFile, TextsReadBackAsWrittenOrAreRefused) {
    struct Case {
        std::string key;
        std::u16string text;
        bool writable;
    };
    // Line breaks are stored as backslash sequences, and a backslash itself is not escaped. A text
    // holding a real backslash and then n would therefore read back as a line break and is
    // refused, while one before i, f, t or the end is harmless. In "end\" plus a line feed, the
    // file has two backslashes and n: the first stays, the second forms the break.
    const Case cases[] = {
        {"LINES", u"first\r\nsecond\nthird\r", true},
        {"EQUALS", u"a=b==c", true},
        {"BLANKS", u"  kept around  ", true},
        {"EMPTY", u"", true},
        {"WIDE", u"Portugu\u00EAs \u4E2D\u6587 \U0001F600", true},
        {"BACKSLASHES", u"C:\\in\\file.jpg \\t \\", true},
        {"BACKSLASH_BEFORE_BREAK", u"end\\\nnext\\\r", true},
        // The format has no escape for a backslash before r or n.
        {"ESCAPE_LOOKALIKE", u"one\\ntwo", false},
        {"RETURN_LOOKALIKE", u"\\r", false},
        {"KEY=EQUALS", u"x", false},
        {" PADDED", u"x", false},
        {"TWO\nLINES", u"x", false},
        {"", u"x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> unwritable;
        // The APP_LANGUAGE entry is valid in every case, so a refusal shows that one bad entry
        // withholds the whole file, and the list must name that entry alone.
        const std::optional<std::string> bytes = app::texts::LanguageFileText(
            {{"APP_LANGUAGE", u"English"}, {c.key, c.text}}, unwritable);
        if (!c.writable) {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(unwritable, std::vector<std::string>{c.key});
            continue;
        }
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(unwritable.empty());
        const app::texts::TextTable table = app::texts::ParseLanguageFile(*bytes);
        // Two entries went in, so a text with line breaks or equals signs must not have split into
        // further ones.
        EXPECT_EQ(table.size(), 2u);
        ASSERT_EQ(table.count(c.key), 1u);
        EXPECT_EQ(table.at(c.key), c.text);
    }
}

}  // namespace
