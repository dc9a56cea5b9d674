// The rename dialog: its controls follow the settings record, OK keeps only parts of one file
// name, Cancel changes nothing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "shell/gui/rename_dialog.h"

namespace {

using shell::RenameDialog;

// Opens the dialog on a settings record with known values, works its controls and then looks at
// both the dialog and the record. The record is written only when OK accepts the input, so each
// test compares it after closing or refusing. Record gives a mixed start, prefix off and suffix
// on, so that a swapped pair of controls would be noticed.
app::SettingsRecord Record() {
    app::SettingsRecord record;
    record.usePrefix = false;
    record.useSuffix = true;
    record.prefix = u"pre_";
    record.suffix = u"_suf";
    record._case = 2;
    return record;
}

// Clicks the real button rather than calling accept(), so the test takes the same route as a user,
// checks included.
void PressOk(RenameDialog& dialog) {
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(RenameDialog, ShowsTheRecordAndEnablesEditsWithTheirBoxes) {
    app::SettingsRecord record = Record();
    RenameDialog dialog(record, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename FIles"));
    EXPECT_FALSE(dialog.prefixEdit()->isEnabled());
    EXPECT_TRUE(dialog.suffixEdit()->isEnabled());
    EXPECT_EQ(dialog.caseList()->count(), 3);
    EXPECT_EQ(dialog.caseList()->currentIndex(), 2);
    // click() toggles the box as a user would, and the edit must follow at once, without OK.
    dialog.prefixBox()->click();
    EXPECT_TRUE(dialog.prefixEdit()->isEnabled());
    dialog.suffixBox()->click();
    EXPECT_FALSE(dialog.suffixEdit()->isEnabled());
}

TEST(RenameDialog, OkStoresAndCancelLeavesTheRecord) {
    app::SettingsRecord record = Record();
    {
        RenameDialog dialog(record, nullptr);
        dialog.prefixBox()->setChecked(true);
        dialog.prefixEdit()->setText(QStringLiteral("changed_"));
        // The block ends the first dialog before the second opens on the same record, so the
        // checks between them see what cancelling left.
        dialog.reject();
    }
    EXPECT_EQ(record.prefix, u"pre_");
    EXPECT_FALSE(record.usePrefix);

    RenameDialog dialog(record, nullptr);
    dialog.show();
    dialog.prefixBox()->setChecked(true);
    dialog.prefixEdit()->setText(QStringLiteral("new_"));
    dialog.caseList()->setCurrentIndex(1);
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(record.usePrefix);
    EXPECT_EQ(record.prefix, u"new_");
    EXPECT_EQ(record._case, 1);
}

TEST(RenameDialog, RefusesPartsThatAreNoFileName) {
    // The first contains a path separator, and the other two name folders, not files.
    for (const char* bad : {"a/b", "..", "."}) {
        SCOPED_TRACE(bad);
        for (bool asPrefix : {true, false}) {
            // A fresh record for each try, so an earlier one cannot hide a value that was stored.
            app::SettingsRecord record = Record();
            RenameDialog dialog(record, nullptr);
            dialog.show();
            QCheckBox* box = asPrefix ? dialog.prefixBox() : dialog.suffixBox();
            QLineEdit* edit = asPrefix ? dialog.prefixEdit() : dialog.suffixEdit();
            box->setChecked(true);
            edit->setText(QString::fromUtf8(bad));
            PressOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
            // The refusal does not block, so the click returns while the message is still up. A
            // null pointer must stop the test here, as the next line uses it.
            ASSERT_NE(dialog.refusal(), nullptr);
            EXPECT_TRUE(dialog.refusal()->isVisible());
            EXPECT_EQ(record.prefix, u"pre_");
            EXPECT_EQ(record.suffix, u"_suf");
            // In the prefix round the box was ticked, so this shows that a refusal stores not even
            // the tick.
            EXPECT_FALSE(record.usePrefix);
            dialog.refusal()->close();
        }
    }
}

TEST(RenameDialog, AnUnusedPartIsNotChecked) {
    app::SettingsRecord record = Record();
    RenameDialog dialog(record, nullptr);
    dialog.show();
    // Text can be set from code although the edit is disabled, which leaves a bad part that is not
    // in use.
    dialog.prefixEdit()->setText(QStringLiteral("a/b"));  // its box stays clear
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Null means that no refusal was ever raised, not merely that one was closed again.
    EXPECT_EQ(dialog.refusal(), nullptr);
}

}  // namespace
