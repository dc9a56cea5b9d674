/*
 * Draws a title with an optional subtitle below it, centred vertically as one block, and offers
 * both as a single accessible name. Painting and the preferred size use the same two fonts at the
 * current DPI, and an empty subtitle takes no height in either. TitleBlockLayout and
 * TitleBlockWindowText work on plain values, without a widget.
 */
#include "ui/controls/title_block.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "ui/controls/control_id.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"

namespace ui {

namespace {

constexpr int kTitleFont = 4;
constexpr int kSubtitleFont = 0;
// One line, cut with an ellipsis; "&" is shown as it is.
constexpr int kLineFlags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

TitleBlockLines TitleBlockLayout(int clientWidth, int clientHeight, int titleHeight,
                                 int subHeight) {
    // In a height of 60 with lines of 30 and 15, the title starts at 7 and the subtitle at 37.
    // When the lines are taller than the client area, the top becomes negative and the block is
    // cut at both ends.
    const int top = (clientHeight - subHeight - titleHeight) / 2;
    TitleBlockLines lines;
    lines.title = QRect(0, top, clientWidth, titleHeight);
    if (subHeight > 0) lines.subtitle = QRect(0, top + titleHeight, clientWidth, subHeight);
    return lines;
}

QString TitleBlockWindowText(const QString& title, const QString& subtitle) {
    // The comma appears only between two texts; if one is empty, the other is returned alone.
    if (title.isEmpty() || subtitle.isEmpty()) return title + subtitle;
    return title + QStringLiteral(", ") + subtitle;
}

CUiTitleBlock::CUiTitleBlock(QWidget* parent, int id) : QWidget(parent) {
    SetControlId(this, id);
    // Tells Qt not to clear the background before painting, so paintEvent must cover every pixel.
    // Its fillRect over the whole widget has to stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CUiTitleBlock::SetText(const QString& title, const QString& subtitle) {
    if (title == title_ && subtitle == subtitle_) return;
    title_ = title;
    subtitle_ = subtitle;
    // The texts are painted, not held by child labels, so a screen reader gets them through this
    // name.
    setAccessibleName(TitleBlockWindowText(title_, subtitle_));
    update();
}

void CUiTitleBlock::SetBackgroundColor(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

int CUiTitleBlock::GetPreferredHeight() const {
    const int dpi = WindowDpi(this);
    // The title line counts even when the title is empty, so the height does not jump when a title
    // is set later.
    int height = FontTextHeight(UiFontForDpi(kTitleFont, dpi));
    if (!subtitle_.isEmpty()) height += FontTextHeight(UiFontForDpi(kSubtitleFont, dpi));
    return height;
}

int CUiTitleBlock::PreferredWidth() const {
    const int dpi = WindowDpi(this);
    int width = title_.isEmpty() ? 0 : MeasureTextWidth(title_, UiFontForDpi(kTitleFont, dpi));
    if (!subtitle_.isEmpty()) {
        width = std::max(width, MeasureTextWidth(subtitle_, UiFontForDpi(kSubtitleFont, dpi)));
    }
    return width;
}

QSize CUiTitleBlock::sizeHint() const { return QSize(PreferredWidth(), GetPreferredHeight()); }

void CUiTitleBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const UiPalette palette = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    // High contrast overrides the colour that was set but does not replace it, so it returns when
    // the mode ends.
    painter.fillRect(rect(), palette.HighContrast ? palette.Window : background_);

    const QFont titleFont = UiFontForDpi(kTitleFont, dpi);
    const QFont subtitleFont = UiFontForDpi(kSubtitleFont, dpi);
    const int titleHeight = FontTextHeight(titleFont);
    const int subHeight = subtitle_.isEmpty() ? 0 : FontTextHeight(subtitleFont);
    const TitleBlockLines lines = TitleBlockLayout(width(), height(), titleHeight, subHeight);

    const auto drawLine = [&painter](const QRect& area, const QFont& font, const QColor& colour,
                                     const QString& text) {
        painter.setFont(font);
        painter.setPen(colour);
        // The text is cut to the line's width at each paint; title_ and subtitle_ keep the full
        // text, so a wider widget shows more again.
        const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width());
        painter.drawText(area, kLineFlags, shown);
    };
    drawLine(lines.title, titleFont, palette.Text, title_);
    if (subHeight > 0) drawLine(lines.subtitle, subtitleFont, palette.SubText, subtitle_);
}

}  // namespace ui
