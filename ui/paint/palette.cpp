/*
 * Supplies the colour set of the controls, either a fixed light scheme or one taken from a system
 * palette. CurrentUiPalette combines the process-wide switch with the application's palette and
 * builds a new value on each call, so a change to either shows at the next call. Setting the
 * switch repaints nothing by itself.
 */
#include "ui/paint/palette.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

std::optional<bool>& HighContrastOverride() {
    static std::optional<bool> value;
    return value;
}

}  // namespace

UiPalette MakeUiPalette(bool highContrast, const QPalette& system) {
    UiPalette p;
    p.HighContrast = highContrast;
    if (!highContrast) {
        p.Window = QColor(255, 255, 255);
        p.Text = QColor(26, 26, 26);
        p.SubText = QColor(90, 90, 90);
        p.Border = QColor(214, 214, 214);
        p.Accent = QColor(44, 107, 171);
        p.AccentText = QColor(255, 255, 255);
        p.SelectedFill = QColor(230, 238, 247);
        p.SelectedText = QColor(31, 79, 128);
        p.Link = QColor(31, 79, 128);
        p.DisabledText = QColor(138, 138, 138);
        p.Panel = QColor(245, 245, 245);
        return p;
    }
    // Several roles share a colour in this mode: SubText and Border equal Text, and Panel equals
    // Window. Drawing code must not count on these pairs to tell things apart.
    const QColor window = system.color(QPalette::Active, QPalette::Base);
    const QColor windowText = system.color(QPalette::Active, QPalette::Text);
    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = system.color(QPalette::Active, QPalette::HighlightedText);
    p.Window = window;
    p.Text = windowText;
    p.SubText = windowText;
    p.Border = windowText;
    p.Accent = highlight;
    p.AccentText = highlightText;
    p.SelectedFill = highlight;
    p.SelectedText = highlightText;
    p.Link = system.color(QPalette::Active, QPalette::Link);
    p.DisabledText = system.color(QPalette::Disabled, QPalette::Text);
    p.Panel = window;
    return p;
}

void SetHighContrastOverride(std::optional<bool> on) { HighContrastOverride() = on; }

bool IsHighContrast() { return HighContrastOverride().value_or(false); }

UiPalette CurrentUiPalette() { return MakeUiPalette(IsHighContrast(), QApplication::palette()); }

// The mask drops the alpha byte that rgb() carries before full opacity is set: QColor(1, 2, 3)
// gives 0xFF010203.
unsigned ToArgb(const QColor& colour) { return 0xFF000000u | (colour.rgb() & 0x00FFFFFFu); }

QColor BlendColour(const QColor& a, const QColor& b, int percent) {
    if (percent <= 0) return a;
    if (percent >= 100) return b;
    // The weights add up to 100, so a channel stays between its two ends. Division cuts off the
    // fraction: 0 and 255 at 50 % give 127.
    auto mix = [percent](int x, int y) { return (x * (100 - percent) + y * percent) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace ui
