#pragma once

// A filled button: the primary form in the accent colour with white text, the other in light
// grey with a grey frame.

#include <QPushButton>

#include <string_view>

#include "ui/controls/button_input.h"

namespace ui {

class UiTextBinder;

struct AccentButtonColours {
    QColor fill;
    QColor frame;
    QColor text;
};
AccentButtonColours ResolveAccentButtonColours(bool primary, bool pressed, bool hot, bool disabled);

class CUiAccentButton : public OwnButtonHoverFocus<QPushButton> {
    Q_OBJECT

public:
    // The caption comes from the key and is bound in the binder when one is given.
    CUiAccentButton(QWidget* parent, int id, std::string_view captionKey, UiTextBinder* binder,
                    bool primary = true);

    int PreferredWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool primary_;
};

}  // namespace ui
