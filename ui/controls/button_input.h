#pragma once

// Input handling shared by the own buttons.

#include <QEnterEvent>
#include <QEvent>
#include <QFocusEvent>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

// Enter or Return on a focused own button clicks it once, inside a dialog or not. True when the
// key was taken.
bool ClickOnEnter(QAbstractButton& button, QKeyEvent* event);

// Moving the focus with the keyboard turns the keyboard cues on.
void NoteFocusReason(const QFocusEvent* event);

// The own buttons track the mouse themselves and repaint once on entering and once on leaving;
// after the style has polished the widget, its own hover repaints are switched off again.
void AfterPolish(QWidget& widget, const QEvent* event);

// The hover and focus handling of the own buttons on top of a Qt button class: whether the mouse
// is over the button (one repaint on entering, one on leaving, none from the style's hover
// tracking) and the keyboard cues a keyboard focus turns on.
template <typename QtButton>
class OwnButtonHoverFocus : public QtButton {
public:
    using QtButton::QtButton;

    bool Hot() const { return hot_; }

protected:
    void enterEvent(QEnterEvent* event) override {
        SetHot(true);
        QtButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        SetHot(false);
        QtButton::leaveEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        NoteFocusReason(event);
        QtButton::focusInEvent(event);
    }
    bool event(QEvent* event) override {
        const bool handled = QtButton::event(event);
        AfterPolish(*this, event);
        return handled;
    }

private:
    void SetHot(bool hot) {
        if (hot_ == hot) return;
        hot_ = hot;
        this->update();
    }

    bool hot_ = false;
};

}  // namespace ui
