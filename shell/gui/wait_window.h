#pragma once

// The modeless window shown while folders are scanned: an animated picture ("wait.gif" from the
// program's files) and a Cancel button. Cancel, Escape and the close box only ask for the scans
// to end; whoever ends them hides the window.

#include <QDialog>
#include <QString>

#include <filesystem>

#include "platform/files.h"

class QPushButton;

namespace shell {

class WaitAnimation;

// "wait.gif" beside the program (a build tree), else in the installed program's data folder.
QString WaitGifPath(const std::filesystem::path& programFolder = platform::ProgramFolder());

class WaitWindow : public QDialog {
    Q_OBJECT

public:
    explicit WaitWindow(QWidget* owner, const QString& gifPath = WaitGifPath());

    WaitAnimation* animation() const { return animation_; }
    QPushButton* cancelButton() const { return cancel_; }

    void RefreshTexts();
    void reject() override;

signals:
    // Every folder scan is to stop.
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    WaitAnimation* animation_;
    QPushButton* cancel_;
};

}  // namespace shell
