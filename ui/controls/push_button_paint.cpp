/*
 * Paints a whole button from a PushButtonPaintInput and a palette, keeping nothing between calls.
 * PaintPushButton fills the background, settles style and state, resolves the colours and passes
 * them to one of three painters: vertical tile, horizontal card or the plain styles. Geometry
 * comes from the layout functions, which need text measured in the font that is then drawn, so
 * each painter picks its font before laying out. The focus frame comes last, on top of everything.
 */
#include "ui/controls/push_button_paint.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/ui_icons.h"

namespace ui {

namespace {

// Hiding mnemonics only drops the underline; the "&" is still not drawn, so text measured with
// TextShowMnemonic fits both cases.
int MnemonicFlag(bool show) { return show ? Qt::TextShowMnemonic : Qt::TextHideMnemonic; }

// One line, vertically centred, cut with an end ellipsis.
void DrawCaptionLine(QPainter& painter, const QRect& rect, const QString& caption,
                     Qt::Alignment horizontal, bool showMnemonics) {
    if (rect.width() <= 0 || caption.isEmpty()) return;
    // Measures with the painter's current font, so the caller must set the font first.
    const QString shown =
        QFontMetrics(painter.font())
            .elidedText(caption, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic);
    painter.drawText(
        rect, Qt::TextSingleLine | MnemonicFlag(showMnemonics) | horizontal | Qt::AlignVCenter,
        shown);
}

int CaptionWidth(const QFont& font, const QString& caption) {
    return QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption).width();
}

void DrawFocus(QPainter& painter, const QRect& rect, int dpi) {
    const int inset = ScaleForDpi(3, dpi);
    // Moved inwards on all four sides, so the frame lies within the button's edge.
    DrawPlainFocusRect(painter, rect.adjusted(inset, inset, -inset, -inset));
}

void PaintVerticalTile(QPainter& painter, const QRect& rect, const PushButtonPaintInput& in,
                       const PushButtonColours& colours) {
    const QFont font = UiFontForDpi(0, in.dpi);
    const VerticalTileContent content =
        LayoutVerticalTile(rect, QFontMetrics(font).height(), in.dpi);
    DrawUiIcon(painter, in.icon, content.iconRect.topLeft(), content.iconRect.width(),
               colours.icon);
    painter.setFont(font);
    painter.setPen(colours.text);
    DrawCaptionLine(painter, content.textRect, in.caption, Qt::AlignHCenter, in.showMnemonics);
}

void PaintHorizontalCard(QPainter& painter, const QRect& rect, const PushButtonPaintInput& in,
                         const PushButtonColours& colours) {
    const HorizontalCardContent content = LayoutHorizontalCard(rect, in.dpi);
    FillSmoothRoundRect(painter, content.iconBox, colours.iconBoxFill, colours.iconBoxOutline,
                        ScaleForDpi(8, in.dpi), 1);
    DrawUiIcon(painter, in.icon, content.iconRect.topLeft(), content.iconRect.width(),
               colours.icon);

    const QRect column = content.textColumn;
    if (column.width() <= 0) return;
    const QFont titleFont = UiFontForDpi(1, in.dpi);
    const QFont descriptionFont = UiFontForDpi(2, in.dpi);
    const int titleFlags = Qt::TextWordWrap | MnemonicFlag(in.showMnemonics);
    const int descriptionFlags = Qt::TextWordWrap;
    // Only the heights of the measured rectangles are used, so the top of 0 does not matter; the
    // column's width decides where lines wrap.
    const QRect room(column.left(), 0, column.width(), column.height());
    const int titleHeight =
        QFontMetrics(titleFont).boundingRect(room, titleFlags, in.caption).height();
    const int gap = in.description.isEmpty() ? 0 : ScaleForDpi(2, in.dpi);
    const int descriptionHeight = in.description.isEmpty()
                                      ? 0
                                      : QFontMetrics(descriptionFont)
                                            .boundingRect(room, descriptionFlags, in.description)
                                            .height();
    // Wrapped text can be taller than the column. The cap keeps the block from starting above it:
    // in a column of 64, a title of 18, gap of 2 and description of 30 make 50 and start 7 down,
    // while a description of 60 makes the block start at the top.
    const int total = std::min(titleHeight + gap + descriptionHeight, column.height());
    const int top = column.top() + std::max(0, (column.height() - total) / 2);
    const int titleShown = std::min(titleHeight, column.bottom() + 1 - top);
    painter.setFont(titleFont);
    painter.setPen(colours.text);
    // This clip stays set on every way out of the function; PaintPushButton switches it off
    // afterwards.
    painter.setClipRect(rect);
    painter.drawText(QRect(column.left(), top, column.width(), titleShown),
                     titleFlags | Qt::AlignLeft | Qt::AlignTop, in.caption);
    if (in.description.isEmpty()) return;
    const int descriptionTop = top + titleShown + gap;
    // The description gets what the title leaves. In the first example above it starts 27 down and
    // has 37 pixels.
    const int descriptionShown = std::max(0, column.bottom() + 1 - descriptionTop);
    if (descriptionShown <= 0) return;
    const QFontMetrics metrics(descriptionFont);
    QString description = in.description;
    if (descriptionHeight > descriptionShown) {
        // elidedText works on a single line, so the budget is the column width times the number of
        // whole lines that fit. With 44 pixels left and a line spacing of 15 that is two column
        // widths; at least one line is allowed.
        const int lines = std::max(1, descriptionShown / metrics.lineSpacing());
        description = metrics.elidedText(description, Qt::ElideRight, column.width() * lines);
    }
    painter.setFont(descriptionFont);
    painter.setPen(colours.description);
    painter.drawText(QRect(column.left(), descriptionTop, column.width(), descriptionShown),
                     descriptionFlags | Qt::AlignLeft | Qt::AlignTop, description);
}

void PaintPlainStyle(QPainter& painter, const QRect& rect, const PushButtonPaintInput& in,
                     const PushButtonColours& colours, int style) {
    QRect shape = rect;
    int separatorX = -1;
    if (style == kPushSegment) {
        // Only the shape is widened. Content is laid out in the real rectangle below, so the
        // caption stays centred in the visible part.
        const SegmentShape segment = SegmentShapeFor(rect, in.segmentPosition, in.dpi);
        shape = segment.shape;
        separatorX = segment.separatorX;
    }
    FillSmoothRoundRect(painter, shape, colours.fill, colours.outline,
                        PushButtonRadius(style, rect, in.dpi), 1);
    // The widened shape has its right edge outside the button, so the line between the parts is
    // drawn separately, in the outline colour.
    if (separatorX >= 0 && colours.outline.isValid())
        painter.fillRect(QRect(separatorX, rect.top(), 1, rect.height()), colours.outline);

    // Dropping the caption here makes the text width and gap 0, which centres the icon alone.
    const QString caption = in.iconOnly ? QString() : in.caption;
    const QFont font = UiFontForDpi(CaptionFontIndex(style), in.dpi);
    const bool hasIcon = !IconShapes(in.icon).empty();
    const bool hasText = !caption.isEmpty();
    const int textWidth = hasText ? CaptionWidth(font, caption) : 0;
    const PushButtonContent content =
        LayoutPushButtonContent(style, rect, textWidth, hasIcon, hasText, in.dpi);
    if (hasIcon) {
        DrawUiIcon(painter, in.icon, content.iconRect.topLeft(), content.iconRect.width(),
                   colours.icon);
    }
    if (!hasText) return;
    painter.setFont(font);
    painter.setPen(colours.text);
    DrawCaptionLine(painter, content.textRect, caption, Qt::AlignLeft, in.showMnemonics);
    // Reads the hot flag as the caller passed it, not the copy PaintPushButton clears, so a
    // disabled button must arrive with hot already false.
    if (style == kPushTextLink && (in.state.hot || in.focused)) {
        const QRect bounds = QFontMetrics(font).boundingRect(
            content.textRect,
            Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter | MnemonicFlag(in.showMnemonics),
            caption);
        // The bounds come from the full caption, which may be wider than the shortened text, so
        // the underline is limited to the text rectangle.
        const QLine line = TextLinkUnderline(bounds, content.textRect.width());
        // x2 is the last pixel of the line, so the width needs + 1; x2 before x1 means an empty
        // underline.
        if (line.x2() >= line.x1())
            painter.fillRect(QRect(line.x1(), line.y1(), line.x2() - line.x1() + 1, 1),
                             colours.text);
    }
}

}  // namespace

void PaintPushButton(QPainter& painter, const QRect& rect, const PushButtonPaintInput& in,
                     const UiPalette& palette) {
    if (rect.isEmpty()) return;
    painter.save();
    // Covers the corners outside the rounded shape and shows through styles without a fill.
    painter.fillRect(rect, palette.HighContrast ? palette.Window : in.background);
    const int style = EffectivePushStyle(in.style);
    PushButtonState state = in.state;
    if (state.disabled) state.hot = state.pressed = false;
    // Selection has a meaning only for segments, so an active button of another style is coloured
    // as usual.
    if (style != kPushSegment) state.selected = false;
    const PushButtonColours colours = ResolvePushButtonColours(style, state, palette);

    if (style == kPushVerticalTile || style == kPushHorizontalCard) {
        FillSmoothRoundRect(painter, rect, colours.fill, colours.outline,
                            PushButtonRadius(style, rect, in.dpi), 1);
        if (style == kPushVerticalTile)
            PaintVerticalTile(painter, rect, in, colours);
        else
            PaintHorizontalCard(painter, rect, in, colours);
    } else {
        PaintPlainStyle(painter, rect, in, colours, style);
    }
    // Removes the clip the horizontal card may have set before the focus frame is drawn; restore()
    // then brings back the caller's own painter state.
    painter.setClipping(false);
    if (in.focused) DrawFocus(painter, rect, in.dpi);
    painter.restore();
}

}  // namespace ui
