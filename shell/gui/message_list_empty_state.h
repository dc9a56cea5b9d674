#pragma once

// The card the message list shows while it is empty: a dashed rounded card with a disc and an
// envelope, "Drop .eml files here", a hint, the Add files and Add folder buttons and a note.

#include <QWidget>

namespace ui {
class CUiPushButton;
}

namespace shell {

class MessageListEmptyState : public QWidget {
    Q_OBJECT

public:
    explicit MessageListEmptyState(QWidget* parent);

    void RefreshTexts();
    // The buttons follow the main window's Add commands: a disabled command leaves its button
    // disabled, so clicking it does nothing.
    void SetAddEnabled(bool addFiles, bool addFolder);

    ui::CUiPushButton* addFilesButton() const { return addFiles_; }
    ui::CUiPushButton* addFolderButton() const { return addFolder_; }

signals:
    void addFilesRequested();
    void addFolderRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    ui::CUiPushButton* addFiles_;
    ui::CUiPushButton* addFolder_;
};

}  // namespace shell
