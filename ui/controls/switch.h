#pragma once

// An on/off switch in place of a check box: a rounded track with a round knob and the caption
// beside it. It behaves as a check box (a click anywhere on it or Space toggles it, and it says so
// with `clicked` and `toggled`); only its painting is its own.

#include "ui/controls/drawn_button.h"

namespace ui {

class CUiSwitch : public CUiDrawnButton {
    Q_OBJECT

public:
    // Checkable, in font 0 at the parent's DPI, with an empty caption.
    CUiSwitch(QWidget* parent, int id);

    void SetTrackOnLeft(bool onLeft);
    bool TrackOnLeft() const { return trackOnLeft_; }
    void SetAllowTwoLines(bool allow);
    bool AllowTwoLines() const { return allowTwoLines_; }

    int GetPreferredHeight() const;
    int GetPreferredHeightForWidth(int width) const;
    int PreferredWidth() const;
    QSize sizeHint() const override;

protected:
    void PaintButton(QPainter& painter, const QRect& rect) override;

private:
    int TextFlags() const;

    bool trackOnLeft_ = false;
    bool allowTwoLines_ = false;
};

}  // namespace ui
