#pragma once

// The rename dialog: the prefix and the suffix that output file names get, each switched on by
// its check box, and the letter case of the names. OK writes them into the settings record once
// they are each a part of one file name; Cancel leaves the record as it was.

#include <QDialog>

#include "app/settings/settings_record.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMessageBox;

namespace shell {

class RenameDialog : public QDialog {
    Q_OBJECT

public:
    RenameDialog(app::SettingsRecord& settings, QWidget* parent);

    QCheckBox* prefixBox() const { return usePrefix_; }
    QCheckBox* suffixBox() const { return useSuffix_; }
    QLineEdit* prefixEdit() const { return prefix_; }
    QLineEdit* suffixEdit() const { return suffix_; }
    QComboBox* caseList() const { return case_; }
    // The warning about a refused prefix or suffix while it is shown, else null.
    QMessageBox* refusal() const { return refusal_; }

    void accept() override;

private:
    void Refuse(const QString& text);

    app::SettingsRecord& settings_;
    QCheckBox* usePrefix_;
    QCheckBox* useSuffix_;
    QLineEdit* prefix_;
    QLineEdit* suffix_;
    QComboBox* case_;
    QMessageBox* refusal_ = nullptr;
};

// The longest prefix or suffix the settings record keeps, in UTF-16 units.
inline constexpr int kMaxNamePartLength = 259;

}  // namespace shell
