#pragma once

// A filled button: the primary form in the accent colour with white text, the other in light
// grey with a grey frame.

#include <QPushButton>

#include <string_view>

namespace ui {

class UiTextBinder;

struct AccentButtonColours {
    QColor fill;
    QColor frame;
    QColor text;
};
AccentButtonColours ResolveAccentButtonColours(bool primary, bool pressed, bool hot, bool disabled);

class CUiAccentButton : public QPushButton {
    Q_OBJECT

public:
    // The caption comes from the key and is bound in the binder when one is given.
    CUiAccentButton(QWidget* parent, int id, std::string_view captionKey, UiTextBinder* binder,
                    bool primary = true);

    bool Primary() const { return primary_; }
    void SetPrimary(bool primary);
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

private:
    bool primary_;
    bool hot_ = false;
};

}  // namespace ui
