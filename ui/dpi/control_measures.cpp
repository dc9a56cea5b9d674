/*
 * Turns text and DPI into the sizes that controls are laid out with. MeasureCaptionWidth passes a
 * widget's text and a font-bound measuring function to CaptionWidthFor, which does plain
 * arithmetic and so works with any measuring function. The heights build on the row heights kept
 * with the UI fonts.
 */
#include "ui/dpi/control_measures.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/texts/widget_text.h"

namespace ui {

namespace {

constexpr int kEdge = 2;

}  // namespace

int CaptionWidthFor(const QString& caption, const TextWidthFunction& widthOf, int pad,
                    int minimum) {
    const int width = widthOf(caption.isEmpty() ? QStringLiteral("W") : caption);
    return std::max(width + 2 * pad, minimum);
}

int MeasureCaptionWidth(const QWidget* widget, const QFont* font, int pad, int minimum) {
    if (!widget) return minimum;
    const QFont measured = font ? *font : widget->font();
    return CaptionWidthFor(
        WidgetText(widget),
        [&](const QString& text) { return MeasureTextWidth(text, measured, Qt::TextShowMnemonic); },
        pad, minimum);
}

int MeasureTextWidth(const QString& text, const QFont& font, int flags) {
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    return QFontMetrics(font).size(Qt::TextSingleLine | flags, measured).width();
}

// At 96 DPI the row is 17, so the height is 17 + 2 * 2 + 4 = 25. The last 4 does not scale: 192
// DPI gives 34 + 2 * 4 + 4 = 46.
int ControlHeightForDpi(int dpi) { return UiRowHeight(dpi) + 2 * ScaleForDpi(kEdge, dpi) + 4; }

int DefaultControlHeight() { return DefaultUiRowHeight() + 2 * kEdge + 4; }

}  // namespace ui
