#pragma once

// The pure rules of the themed push button: colours by style and state, content placement,
// segment geometry and preferred sizes. Lengths are design pixels scaled at `dpi`.

#include <QColor>
#include <QLine>
#include <QRect>

namespace ui {

struct UiPalette;

enum PushButtonStyle : int {
    kPushNormal = 0,
    kPushSoft = 1,
    kPushGhost = 2,
    kPushPrimary = 3,
    kPushSegment = 4,
    kPushDark = 5,
    kPushTextLink = 6,
    kPushVerticalTile = 7,
    kPushHorizontalCard = 8,
};

// Styles outside 0..8 look like style 0.
int EffectivePushStyle(int style);

// Soft, primary and dark buttons write their caption semibold (font 1), the others in font 0.
bool UsesSemiboldCaption(int style);
int CaptionFontIndex(int style);

enum SegmentPosition : int { kSegmentAlone = 0, kSegmentLeft = 1, kSegmentRight = 2 };

struct PushButtonState {
    bool pressed = false;
    bool hot = false;  // the mouse is over an enabled button
    bool disabled = false;
    bool selected = false;  // the chosen part of a segment pair
};

// An invalid colour means "none": no fill leaves the background, no outline draws none.
struct PushButtonColours {
    QColor fill;
    QColor outline;
    QColor text;
    QColor icon;
    QColor description;  // tiles: the second line
    QColor iconBoxFill;  // horizontal card: the box behind the icon
    QColor iconBoxOutline;
};
PushButtonColours ResolvePushButtonColours(int style, const PushButtonState& state,
                                           const UiPalette& palette);

// The shape a segment part is drawn with: widened under its neighbour so that the inner corners
// fall outside, plus the x of the left part's separator (-1 for none).
struct SegmentShape {
    QRect shape;
    int separatorX = -1;
};
SegmentShape SegmentShapeFor(const QRect& rect, int position, int dpi);

// Corner radius of the shape: half the height for the dark pill, else 6 (tiles 8).
int PushButtonRadius(int style, const QRect& rect, int dpi);

// Where icon and caption go in styles 0..6. The caption is drawn left-aligned in textRect,
// vertically centred, with an end ellipsis.
struct PushButtonContent {
    QRect iconRect;  // empty without an icon
    QRect textRect;  // empty without a caption
};
PushButtonContent LayoutPushButtonContent(int style, const QRect& rect, int textWidth, bool hasIcon,
                                          bool hasText, int dpi);

// Where the vertical tile puts its icon and caption line.
struct VerticalTileContent {
    QRect iconRect;
    QRect textRect;
};
VerticalTileContent LayoutVerticalTile(const QRect& rect, int lineHeight, int dpi);

// The horizontal card's icon box, icon and text column; the caption and description blocks are
// centred together inside the column.
struct HorizontalCardContent {
    QRect iconBox;
    QRect iconRect;
    QRect textColumn;
};
HorizontalCardContent LayoutHorizontalCard(const QRect& rect, int dpi);

// The text link's underline under text drawn in `textBounds`: one pixel above the text's bottom,
// as wide as the text but at most `availableWidth`.
QLine TextLinkUnderline(const QRect& textBounds, int availableWidth);

// Width for the caption's width in its font; 34 for an icon-only button or an empty caption.
int PushButtonPreferredWidth(int style, bool hasIcon, bool iconOnly, int captionWidth,
                             bool captionEmpty, int dpi);
int PushButtonPreferredHeight(int style, int dpi);

}  // namespace ui
