#include "shell/gui/wait_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/gui/wait_window_animation.h"
#include "ui/texts/ui_text.h"

namespace shell {

QString WaitGifPath(const std::filesystem::path& programFolder) {
    // Without a program folder there is no picture: never one of the current directory.
    if (programFolder.empty()) return {};
    std::filesystem::path path = programFolder / "wait.gif";
    if (!platform::PathExists(path)) {
        path = platform::InstalledDataFolder(programFolder) / "wait.gif";
    }
    return QFile::decodeName(path.c_str());
}

WaitWindow::WaitWindow(QWidget* owner, const QString& gifPath)
    : QDialog(owner), animation_(new WaitAnimation(this)), cancel_(new QPushButton(this)) {
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animation_, 0, Qt::AlignHCenter);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cancel_, &QPushButton::clicked, this, &WaitWindow::reject);
    RefreshTexts();
    // A missing or broken picture leaves the window without one; it works all the same.
    if (!animation_->LoadFile(gifPath)) animation_->hide();
}

void WaitWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    animation_->Start();
}

void WaitWindow::hideEvent(QHideEvent* event) {
    animation_->Stop();
    QDialog::hideEvent(event);
}

void WaitWindow::RefreshTexts() { cancel_->setText(ui::UiText("IDCANCEL")); }

void WaitWindow::reject() { emit cancelRequested(); }

void WaitWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit cancelRequested();
}

}  // namespace shell
