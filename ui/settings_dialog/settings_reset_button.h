#pragma once

// The settings dialog's reset command: a plain caption in link colours on the white button bar,
// with the hand cursor while it can be clicked.

#include <QPushButton>

namespace ui {

class SettingsResetButton : public QPushButton {
    Q_OBJECT

public:
    SettingsResetButton(QWidget* parent, int id);

    // The one-line width of the caption.
    int TextWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace ui
