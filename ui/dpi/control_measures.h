#pragma once

// Widths and heights the own controls and pages share.

#include <QString>

#include <functional>

class QFont;
class QWidget;

namespace ui {

using TextWidthFunction = std::function<int(const QString&)>;

// Width a caption needs: its one-line width (an empty caption measured as "W") + 2 x pad, at
// least `minimum`.
int CaptionWidthFor(const QString& caption, const TextWidthFunction& widthOf, int pad, int minimum);

// The same for a widget's own text, in `font` or, when null, the widget's font; `minimum`
// without a widget.
int MeasureCaptionWidth(const QWidget* widget, const QFont* font, int pad, int minimum);

// One-line width of a text in `font`; an empty text is measured as one space. `flags` are
// Qt::TextFlag values such as Qt::TextShowMnemonic.
int MeasureTextWidth(const QString& text, const QFont& font, int flags = 0);

// Height of a one-line input control: row height + 2 x edge (2 at 96 DPI) + 4.
int ControlHeightForDpi(int dpi);
int DefaultControlHeight();

}  // namespace ui
