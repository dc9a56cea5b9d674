#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <map>
#include <memory>

#include "app/texts/locale_manager.h"
#include "ui/texts/ui_text.h"
#include "ui/texts/ui_text_binder.h"

namespace {

using namespace ui;

// A two-language table behind the lookup hook.
class TextBinderTest : public testing::Test {
protected:
    TextBinderTest() {
        SetUiTextLookup([this](std::string_view key) -> std::u16string {
            const auto& table = german ? de : en;
            const auto it = table.find(std::string(key));
            return it != table.end() ? it->second : u"?";
        });
    }
    ~TextBinderTest() override { SetUiTextLookup({}); }

    bool german = false;
    std::map<std::string, std::u16string> en{
        {"OK", u"OK"}, {"CANCEL", u"Cancel"}, {"PDF", u"PDF"}, {"TEXT", u"Text"}, {"X", u"x"}};
    std::map<std::string, std::u16string> de{{"OK", u"Gut"},
                                             {"CANCEL", u"Abbrechen"},
                                             {"PDF", u"PDF-Datei"},
                                             {"TEXT", u"Textdatei"},
                                             {"X", u"ü"}};
};

TEST_F(TextBinderTest, BindSetsTheTextAndRelocalizeFetchesItAgain) {
    UiTextBinder binder;
    QPushButton button;
    QLabel label;
    QLineEdit edit;
    QSignalSpy edits(&edit, &QLineEdit::textChanged);
    binder.Bind(&button, "OK");
    binder.Bind(&label, "CANCEL");
    binder.Bind(&edit, "X");
    binder.Bind(nullptr, "OK");
    binder.Bind(&label, "");
    EXPECT_EQ(button.text(), "OK");
    EXPECT_EQ(label.text(), "Cancel");
    EXPECT_EQ(edit.text(), "x");

    binder.Bind(&button, "CANCEL");  // bound again: the key is replaced
    german = true;
    binder.Relocalize();
    EXPECT_EQ(button.text(), "Abbrechen");
    EXPECT_EQ(label.text(), "Abbrechen");
    EXPECT_EQ(edit.text(), QString::fromUtf8("ü"));
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(TextBinderTest, GoneWidgetsAreSkipped) {
    UiTextBinder binder;
    auto label = std::make_unique<QLabel>();
    auto combo = std::make_unique<QComboBox>();
    binder.Bind(label.get(), "OK");
    binder.BindCombo(combo.get(), {"PDF", "TEXT"});
    label.reset();
    combo.reset();
    german = true;
    binder.Relocalize();  // must not touch the deleted widgets
    SUCCEED();
}

TEST_F(TextBinderTest, ComboKeepsItsSelectionSilently) {
    UiTextBinder binder;
    QComboBox combo;
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    binder.BindCombo(&combo, {"PDF", "TEXT", "OK"});
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    {
        const QSignalBlocker blocker(combo);
        combo.setCurrentIndex(2);
    }
    german = true;
    binder.Relocalize();
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.itemText(0), "PDF-Datei");
    EXPECT_EQ(combo.currentText(), "Gut");

    binder.BindCombo(&combo, {"PDF", "TEXT"});  // the list shrinks below the selection
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 0);

    EXPECT_EQ(UiTextBinder::RestoredSelection(1, 2), 1);
    EXPECT_EQ(UiTextBinder::RestoredSelection(2, 2), -1);
    EXPECT_EQ(UiTextBinder::RestoredSelection(-1, 2), -1);
    EXPECT_EQ(UiTextBinder::RestoredSelection(0, 0), -1);
}

TEST(UiTextLookup, TheProgramsTextsUnlessATestPutsItsOwn) {
    SetUiTextLookup({});
    EXPECT_EQ(UiText("EML_STATUS_OK"), QString::fromStdU16String(app::GetText("EML_STATUS_OK")));
    EXPECT_NE(UiText("EML_STATUS_OK"), "EML_STATUS_OK");
    EXPECT_EQ(UiText("NO_SUCH_KEY_ANYWHERE"), "NO_SUCH_KEY_ANYWHERE");
    SetUiTextLookup([](std::string_view) -> std::u16string { return u"Fertig \u2713"; });
    EXPECT_EQ(UiText("EML_STATUS_OK"), QString::fromUtf8("Fertig \u2713"));
    SetUiTextLookup({});
    EXPECT_EQ(WithoutAmpersands("&Datei && mehr"), "Datei  mehr");
}

}  // namespace
