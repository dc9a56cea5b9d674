/*
 * Checks how values are put into translated texts that contain % directives. FormatTranslatedText
 * is given the translation together with the English text and uses the translation if its
 * directives match, otherwise the English one. FormatUiText does the same by key, with the
 * translation coming from the manager's language file.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/texts/locale_manager.h"
#include "app/texts/ui_format.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace {

TEST(UiFormat, TranslationIsUsedOnlyWithTheEnglishDirectives) {
    // The directives to match are %d, %d, %s in this order. The doubled percent sign prints one
    // and takes no value.
    const std::u16string_view english = u"%d of %d failed (%s) 100%%";
    struct Case {
        std::u16string_view translated;
        std::u16string_view expected;
    };
    // "[%d/%d] %s" is accepted, so leaving out the %% does no harm. A missing, extra, reordered,
    // numbered or foreign directive is refused, and so is a lone percent sign at the end.
    const Case cases[] = {
        {u"%d von %d fehlgeschlagen (%s) 100%%", u"3 von 7 fehlgeschlagen (x) 100%"},
        {u"[%d/%d] %s", u"[3/7] x"},
        // Hostile or broken translations fall back to the English text.
        {u"%d %d %s%n", u"3 of 7 failed (x) 100%"},
        {u"%d %d %s %s %s", u"3 of 7 failed (x) 100%"},
        {u"%5$s %d %d %s", u"3 of 7 failed (x) 100%"},
        {u"%s %d %d", u"3 of 7 failed (x) 100%"},
        {u"%d %d %s 100%", u"3 of 7 failed (x) 100%"},
        {u"%d %d %x %s", u"3 of 7 failed (x) 100%"},
        {u"%d %d", u"3 of 7 failed (x) 100%"},
    };
    for (const Case& c : cases) {
        // Narrowing each unit is enough for the trace, as these texts are ASCII.
        SCOPED_TRACE(std::string(c.translated.begin(), c.translated.end()));
        EXPECT_EQ(app::FormatTranslatedText(c.translated, english, {3, 7u, u"x"}), c.expected);
    }
}

TEST(UiFormat, ValuesAndMissingArguments) {
    const std::u16string name = u"Corvalent";
    // The largest 64-bit value would show a cut to 32 bits or a signed reading.
    EXPECT_EQ(app::FormatTranslatedText(u"%s/%d/%u", u"%s/%d/%u",
                                        {name, -5, uint64_t{18446744073709551615u}}),
              u"Corvalent/-5/18446744073709551615");
    // A directive without a value prints nothing, and the text around it stays.
    EXPECT_EQ(app::FormatTranslatedText(u"a %s b %d", u"a %s b %d", {u"only"}), u"a only b ");
    // An English text with a stray percent sign keeps it.
    EXPECT_EQ(app::FormatTranslatedText(u"50% off %s", u"50% off %s", {u"now"}), u"50% off now");
}

TEST(UiFormat, KeysAreFilledFromTheLanguageFileWhenItFits) {
    test_support::TempFolder folder;
    texts_test::WriteLanguageFile(folder / "de.lan",
                                  u"APP_LANGUAGE=Deutsch\n"
                                  u"UPDATE_INFO=Version %s ist da.\n"
                                  u"SHELL_FILES_ONE=%s%s%s%n\n"
                                  u"EML_BATCH_FAIL_SUMMARY=%d von %d nicht umgewandelt.\n");
    app::LocaleManager manager(folder.path());
    manager.SetLanguage(u"de");
    // UPDATE_INFO keeps the single %s of the English text, so the German line is used.
    EXPECT_EQ(app::FormatUiText(manager, "UPDATE_INFO", {u"1.8"}), u"Version 1.8 ist da.");
    // The file's line asks for three strings and %n where the English text has %d and %s, so the
    // English text is filled instead.
    EXPECT_EQ(app::FormatUiText(manager, "SHELL_FILES_ONE", {1, u"2 KB"}), u"1 file \u00B7 2 KB");
    EXPECT_EQ(app::FormatUiText(manager, "EML_BATCH_FAIL_SUMMARY", {2, 5}),
              u"2 von 5 nicht umgewandelt.");
    // The file has no line for this key, which leaves the built-in text.
    EXPECT_EQ(app::FormatUiText(manager, "SHELL_ACTION_CONVERT_MANY", {4}), u"Convert 4 messages");
}

}  // namespace
