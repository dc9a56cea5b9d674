#pragma once

// A caption drawn as a link: underlined while the mouse is over it or it has the focus, with the
// hand cursor while it can be clicked.

#include <QColor>
#include <QPushButton>

namespace ui {

class CUiLinkButton : public QPushButton {
    Q_OBJECT

public:
    CUiLinkButton(QWidget* parent, int id, const QString& caption);

    void SetBackgroundColor(const QColor& colour);
    QColor BackgroundColor() const { return background_; }
    bool Hot() const { return hot_; }

    int PreferredWidth() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateCursor();

    QColor background_{255, 255, 255};
    bool hot_ = false;
};

}  // namespace ui
