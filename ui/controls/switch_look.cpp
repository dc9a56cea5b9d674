/*
 * Works out the switch's geometry, colours and preferred heights from plain values, with no widget
 * or text measuring involved. Callers pass in the row height and the wrapped caption height. The
 * lengths 40, 20 and 12 recur in several functions and must be changed together, or the measured
 * sizes no longer fit the drawn ones.
 */
#include "ui/controls/switch_look.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"
#include "ui/paint/palette.h"

namespace ui {

namespace {

const QColor kCheckedHotTrack{0x35, 0x80, 0xCD};
const QColor kCheckedDisabledTrack{0xA9, 0xC4, 0xDF};
const QColor kUncheckedBorder{0x6B, 0x6B, 0x6B};
const QColor kUncheckedKnob{0x4A, 0x4A, 0x4A};
const QColor kWhite{0xFF, 0xFF, 0xFF};

}  // namespace

SwitchGeometry ComputeSwitchGeometry(const QRect& rect, int dpi, bool trackOnLeft, bool checked,
                                     bool pressed) {
    const int trackWidth = ScaleForDpi(40, dpi), trackHeight = ScaleForDpi(20, dpi);
    const int knobSize = ScaleForDpi(12, dpi), knobInset = ScaleForDpi(4, dpi);
    const int growth = pressed ? ScaleForDpi(3, dpi) : 0;
    const int right = rect.left() + rect.width();  // one past the last pixel
    const int trackLeft = trackOnLeft ? rect.left() + 1 : right - trackWidth - 1;
    const int trackTop = rect.top() + (rect.height() - trackHeight) / 2;

    SwitchGeometry g;
    g.track = QRect(trackLeft, trackTop, trackWidth, trackHeight);
    const int knobTop = trackTop + (trackHeight - knobSize) / 2;
    // The knob's outer end stays fixed while it grows inward. For a track at 159 at 96 DPI, the
    // checked knob goes from 183 with width 12 to 180 with width 15, both ending at 195; the
    // unchecked one stays at 163 and widens to the right.
    const int knobLeft =
        checked ? trackLeft + trackWidth - knobInset - knobSize - growth : trackLeft + knobInset;
    g.knob = QRect(knobLeft, knobTop, knobSize + growth, knobSize);
    const int gap = ScaleForDpi(12, dpi);
    if (trackOnLeft) {
        const int left = trackLeft + trackWidth + gap;
        g.caption = QRect(left, rect.top(), std::max(0, right - left), rect.height());
    } else {
        g.caption = QRect(rect.left(), rect.top(), std::max(0, trackLeft - gap - rect.left()),
                          rect.height());
    }
    return g;
}

SwitchColours ResolveSwitchColours(bool checked, bool enabled, bool hot, bool pressed,
                                   const UiPalette& p) {
    const bool hc = p.HighContrast;
    SwitchColours c;
    c.caption = enabled ? p.Text : p.DisabledText;
    // Pressed and high contrast are left out here and fall to the next branch, so a hot checked
    // switch returns to the accent colour while held down.
    if (checked && enabled && hot && !pressed && !hc) {
        c.trackFill = c.trackBorder = kCheckedHotTrack;
        c.knob = kWhite;
    } else if (checked && enabled) {
        c.trackFill = c.trackBorder = p.Accent;
        c.knob = hc ? p.AccentText : kWhite;
    } else if (checked) {
        c.trackFill = c.trackBorder = hc ? p.DisabledText : kCheckedDisabledTrack;
        c.knob = hc ? p.AccentText : kWhite;
    } else if (enabled) {
        c.trackFill = hot ? p.Panel : p.Window;
        c.trackBorder = hc ? p.Text : kUncheckedBorder;
        c.knob = hc ? p.Text : kUncheckedKnob;
    } else {
        c.trackFill = p.Window;
        c.trackBorder = c.knob = p.DisabledText;
    }
    return c;
}

int SwitchPreferredHeight(int uiRowHeight, int dpi) {
    return ScaleForDpi(4, dpi) + std::max(ScaleForDpi(20, dpi), uiRowHeight);
}

int SwitchWrapWidth(int width, int dpi) {
    // One pixel less than the caption room from ComputeSwitchGeometry: a width of 200 at 96 DPI
    // gives 146 here and 147 there, on either side.
    return width - ScaleForDpi(40, dpi) - ScaleForDpi(12, dpi) - 2;
}

int SwitchPreferredHeightForWidth(int uiRowHeight, int dpi, bool allowTwoLines, bool hasCaption,
                                  int width, int wrappedCaptionHeight) {
    const int oneLine = SwitchPreferredHeight(uiRowHeight, dpi);
    // A positive width may still be too small to wrap in; the caller then passes a wrapped height
    // of 0 and the maximum below gives one line.
    if (!allowTwoLines || !hasCaption || width <= 0) return oneLine;
    return std::max(oneLine, ScaleForDpi(4, dpi) + wrappedCaptionHeight);
}

bool SwitchDrawsWrapped(bool allowTwoLines, int wrappedHeight, int uiRowHeight, int captionWidth) {
    // With a row of 24, a wrapped height of 34 is drawn wrapped, while 24 stays on one line and
    // may be elided.
    return allowTwoLines && captionWidth > 0 && wrappedHeight > uiRowHeight;
}

}  // namespace ui
