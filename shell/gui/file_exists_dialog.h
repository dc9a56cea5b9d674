#pragma once

// The question the batch run asks when an output exists already: overwrite it, write under a
// new name or skip the message, for this file or (with the check box) for all remaining ones.
// A white dialog with a tinted panel that shows the file's name and folder.

#include <QDialog>
#include <QString>

#include "shell/batch_ports.h"
#include "shell/gui/file_exists_dialog_logic.h"

class QCheckBox;

namespace ui {
class CUiPushButton;
}

namespace shell {

class FileExistsDialog : public QDialog {
    Q_OBJECT

public:
    FileExistsDialog(const QString& existingPath, QWidget* owner);

    // Skip until a button answers; Escape and closing the dialog answer with Skip.
    OverwriteChoice choice() const { return choice_; }

    ui::CUiPushButton* overwriteButton() const { return overwrite_; }
    ui::CUiPushButton* renameButton() const { return rename_; }
    ui::CUiPushButton* skipButton() const { return skip_; }
    QCheckBox* sameForAllBox() const { return sameForAll_; }
    const ExistingPathParts& parts() const { return parts_; }

    // The inner box with the name and the folder, for the look and the tests.
    QRect nameBoxRect() const { return nameBox_; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Answer(FileExistsButton button);
    void LayOut();

    ExistingPathParts parts_;
    QString title_;
    QString question_;
    OverwriteChoice choice_ = OverwriteChoice::Skip;
    ui::CUiPushButton* skip_;
    ui::CUiPushButton* rename_;
    ui::CUiPushButton* overwrite_;
    QCheckBox* sameForAll_;
    QRect panel_;
    QRect badge_;
    QRect titleRect_;
    QRect questionRect_;
    QRect nameBox_;
    QRect nameLine_;
    QRect folderLine_;
};

}  // namespace shell
