#pragma once

// How an on/off switch looks, without any window: where its track, knob and caption go, which
// colours it takes in each state, and how tall it wants to be. Lengths are pixels at `dpi`.

#include <QColor>
#include <QRect>

namespace ui {

struct UiPalette;

struct SwitchGeometry {
    QRect track;
    QRect knob;
    QRect caption;  // where the caption may go, beside the track
};

// The track (40 x 20, centred vertically, one pixel in from the left edge with the track on the
// left, else from the right edge), the knob (12, 4 from the track's end; 3 wider while pressed,
// growing toward the middle) and the caption's room, 12 from the track.
SwitchGeometry ComputeSwitchGeometry(const QRect& rect, int dpi, bool trackOnLeft, bool checked,
                                     bool pressed);

struct SwitchColours {
    QColor trackFill;
    QColor trackBorder;
    QColor knob;
    QColor caption;
};
SwitchColours ResolveSwitchColours(bool checked, bool enabled, bool hot, bool pressed,
                                   const UiPalette& palette);

// 4 + the larger of 20 and one UI row.
int SwitchPreferredHeight(int uiRowHeight, int dpi);

// The width a wrapped caption is measured in: width - 40 - 12 - 2; 0 or less means "do not wrap".
int SwitchWrapWidth(int width, int dpi);

// The preferred height for a width: with two lines allowed, a caption and a width, the larger of
// the one-line height and 4 + the caption's wrapped height.
int SwitchPreferredHeightForWidth(int uiRowHeight, int dpi, bool allowTwoLines, bool hasCaption,
                                  int width, int wrappedCaptionHeight);

// Whether a caption that may wrap is drawn wrapped: only when it needs more than one row.
bool SwitchDrawsWrapped(bool allowTwoLines, int wrappedHeight, int uiRowHeight, int captionWidth);

}  // namespace ui
