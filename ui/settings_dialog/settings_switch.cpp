#include "ui/settings_dialog/settings_switch.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"

namespace ui {
namespace {

constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 20;
constexpr int kKnob = 12;
constexpr int kKnobInset = 4;
constexpr int kCaptionGap = 12;

constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

SettingsSwitch::SettingsSwitch(QWidget* parent, int id) : QCheckBox(parent) {
    SetControlId(this, id);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(UiFontForDpi(0, WindowDpi(this)));
}

QRect SettingsSwitch::TrackRect() const {
    const int dpi = WindowDpi(this);
    const int w = ScaleForDpi(kTrackWidth, dpi);
    const int h = ScaleForDpi(kTrackHeight, dpi);
    return QRect(width() - w - 1, (height() - h) / 2, w, h);
}

QRect SettingsSwitch::CaptionRect() const {
    const int gap = ScaleForDpi(kCaptionGap, WindowDpi(this));
    return QRect(0, 0, std::max(0, TrackRect().left() - gap), height());
}

int SettingsSwitch::PreferredHeightForWidth(int width) const {
    const int dpi = WindowDpi(this);
    const int single =
        ScaleForDpi(4, dpi) + std::max(ScaleForDpi(kTrackHeight, dpi), UiRowHeight(dpi));
    const int captionWidth =
        width - ScaleForDpi(kTrackWidth, dpi) - ScaleForDpi(kCaptionGap, dpi) - 2;
    if (text().isEmpty() || captionWidth <= 0) return single;
    const QFontMetrics metrics(UiFontForDpi(0, dpi));
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, captionWidth, 10000), kCaptionFlags, text());
    return std::max(single, ScaleForDpi(4, dpi) + measured.height());
}

QSize SettingsSwitch::sizeHint() const {
    const int dpi = WindowDpi(this);
    const QFontMetrics metrics(UiFontForDpi(0, dpi));
    const int width =
        metrics.horizontalAdvance(text()) + ScaleForDpi(kTrackWidth + kCaptionGap, dpi) + 2;
    return QSize(width, PreferredHeightForWidth(width));
}

bool SettingsSwitch::hitButton(const QPoint& position) const { return rect().contains(position); }

void SettingsSwitch::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QCheckBox::enterEvent(event);
}

void SettingsSwitch::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QCheckBox::leaveEvent(event);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const UiPalette p = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    const bool hc = p.HighContrast;
    const bool on = isChecked();
    const bool enabled = isEnabled();
    painter.fillRect(rect(), p.Window);

    const bool pressed = isDown();
    QColor fill, border, knob;
    if (on) {
        fill = enabled ? p.Accent : (hc ? p.DisabledText : kAccentDisabled);
        if (enabled && hot_ && !pressed && !hc) fill = kAccentHot;
        border = fill;
        knob = hc ? p.AccentText : QColor(255, 255, 255);
    } else {
        fill = enabled && hot_ ? p.Panel : p.Window;
        border = enabled ? (hc ? p.Text : QColor(107, 107, 107)) : p.DisabledText;
        knob = enabled ? (hc ? p.Text : QColor(74, 74, 74)) : p.DisabledText;
    }
    const QRect track = TrackRect();
    FillSmoothRoundRect(painter, track, fill, border, track.height() / 2, 1);
    const int knobSize = ScaleForDpi(kKnob, dpi);
    const int inset = ScaleForDpi(kKnobInset, dpi);
    // While pressed the knob grows towards the track's middle.
    const int growth = pressed ? ScaleForDpi(3, dpi) : 0;
    const int knobLeft = on ? track.right() + 1 - inset - knobSize - growth : track.left() + inset;
    const QRect knobRect(knobLeft, track.top() + (track.height() - knobSize) / 2, knobSize + growth,
                         knobSize);
    FillSmoothRoundRect(painter, knobRect, knob, QColor(), knobSize / 2, 0);

    if (text().isEmpty()) return;
    const QRect caption = CaptionRect();
    painter.setFont(UiFontForDpi(0, dpi));
    painter.setPen(enabled ? QColor(26, 26, 26) : p.DisabledText);
    if (hc) painter.setPen(enabled ? p.Text : p.DisabledText);
    painter.drawText(caption, kCaptionFlags, text());
    if (ShowsFocusCue(*this)) {
        const QRect used = painter.fontMetrics().boundingRect(caption, kCaptionFlags, text());
        DrawPlainFocusRect(painter, used.adjusted(-2, -1, 2, 1).intersected(rect()));
    }
}

}  // namespace ui
