/*
 * Computes how a push button looks and where its parts go without painting anything: callers pass
 * style, state, palette and rectangle and get colours, rectangles or lengths back. Style numbers
 * are first mapped through EffectivePushStyle, so an unknown one behaves like the normal style
 * throughout. The width function and the content layout use the same icon size and gaps, and a
 * change to one has to be carried over to the other. The worked numbers below are unscaled.
 */
#include "ui/controls/push_button_look.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"
#include "ui/paint/palette.h"

namespace ui {

namespace {

// Fixed colours for the ordinary scheme. In high contrast the functions below replace each of them
// with a palette colour.
const QColor kPressedGrey{235, 235, 235};
const QColor kOutlineGrey{214, 214, 214};
const QColor kSoftFill{230, 238, 247};
const QColor kSoftEdge{179, 203, 227};
const QColor kSoftText{31, 79, 128};
const QColor kAccent{44, 107, 171};
const QColor kPrimaryDisabledFill{230, 230, 230};
const QColor kPrimaryDisabledText{107, 107, 107};
const QColor kSegmentSelected{226, 226, 226};
const QColor kDarkFill{26, 26, 26};
const QColor kDarkHot{58, 58, 58};
const QColor kTextLinkColour{92, 68, 0};
const QColor kCardIcon{31, 79, 128};

// Colours for the two tile styles, which return before the high contrast pass of
// ResolvePushButtonColours and so handle that mode themselves. Pressed wins over hot; the caller
// has already cleared both for a disabled button.
PushButtonColours TileColours(int style, const PushButtonState& s, const UiPalette& p) {
    const bool hc = p.HighContrast;
    PushButtonColours c;
    c.fill = s.pressed ? (hc ? p.Window : kPressedGrey) : s.hot ? p.Panel : p.Window;
    c.outline = hc ? p.Border : kOutlineGrey;
    c.text = s.disabled ? p.DisabledText : p.Text;
    c.description = s.disabled ? p.DisabledText : p.SubText;
    const QColor accent = style == kPushVerticalTile ? kAccent : kCardIcon;
    c.icon = s.disabled ? p.DisabledText : hc ? p.Text : accent;
    c.iconBoxFill = hc ? p.Window : kSoftFill;
    // A default QColor is invalid, so the icon box has an edge only in high contrast.
    c.iconBoxOutline = hc ? p.Border : QColor();
    return c;
}

}  // namespace

int EffectivePushStyle(int style) {
    // Relies on the style numbers being contiguous. A style added after the last one falls back to
    // normal until this upper bound is raised.
    return style >= kPushNormal && style <= kPushHorizontalCard ? style : kPushNormal;
}

bool UsesSemiboldCaption(int style) {
    style = EffectivePushStyle(style);
    return style == kPushSoft || style == kPushPrimary || style == kPushDark;
}

// Measuring and painting both take the font from here, which keeps the preferred width in step
// with the drawn caption.
int CaptionFontIndex(int style) { return UsesSemiboldCaption(style) ? 1 : 0; }

PushButtonColours ResolvePushButtonColours(int style, const PushButtonState& state,
                                           const UiPalette& p) {
    style = EffectivePushStyle(style);
    PushButtonState s = state;
    // With these cleared, the cases below need no disabled test for their fills and outlines; only
    // primary has a disabled fill of its own.
    if (s.disabled) s.pressed = s.hot = false;
    if (style == kPushVerticalTile || style == kPushHorizontalCard) return TileColours(style, s, p);

    // All colours start invalid, meaning "none", so a case sets only what its style draws. A text
    // link ends with neither fill nor outline.
    PushButtonColours c;
    switch (style) {
        case kPushSoft:
            c.fill = s.pressed ? BlendColour(kSoftFill, kSoftEdge, 40)
                     : s.hot   ? BlendColour(kSoftFill, kSoftEdge, 20)
                               : kSoftFill;
            c.outline = kSoftEdge;
            c.text = kSoftText;
            break;
        case kPushGhost:
            // At rest a ghost button has no fill and the background shows through.
            if (s.pressed || s.hot) c.fill = p.Panel;
            if (s.hot) c.outline = kOutlineGrey;
            c.text = p.SubText;
            break;
        case kPushPrimary:
            c.fill = s.disabled  ? kPrimaryDisabledFill
                     : s.pressed ? kAccentPressed
                     : s.hot     ? kAccentHot
                                 : kAccent;
            c.text = s.disabled ? kPrimaryDisabledText : p.AccentText;
            break;
        case kPushSegment:
            // Selection outranks pressed and hot, so the chosen segment keeps its fill while the
            // mouse is used on it.
            c.fill = s.selected  ? kSegmentSelected
                     : s.pressed ? kPressedGrey
                     : s.hot     ? p.Panel
                                 : p.Window;
            c.outline = kOutlineGrey;
            c.text = p.Text;
            break;
        case kPushDark:
            c.fill = s.pressed ? QColor(0, 0, 0) : s.hot ? kDarkHot : kDarkFill;
            c.text = QColor(255, 255, 255);
            break;
        case kPushTextLink:
            c.text = kTextLinkColour;
            break;
        case kPushNormal:
        default:
            c.fill = s.pressed ? kPressedGrey : s.hot ? p.Panel : p.Window;
            c.outline = kOutlineGrey;
            c.text = p.Text;
            break;
    }

    if (p.HighContrast) {
        const bool onAccent =
            style == kPushPrimary || style == kPushDark || (style == kPushSegment && s.selected);
        // Only colours that are already valid are replaced, so a style without a fill or outline
        // does not gain one here.
        if (c.fill.isValid()) c.fill = onAccent && !s.disabled ? p.Accent : p.Window;
        if (c.outline.isValid()) c.outline = p.Border;
        c.text = onAccent ? p.AccentText : p.Text;
    }
    // Has to follow the high contrast pass, which overwrites the text colour. A disabled primary
    // button keeps the grey chosen in its case, except in high contrast.
    if (s.disabled && style != kPushPrimary) c.text = p.DisabledText;
    if (s.disabled && style == kPushPrimary && p.HighContrast) c.text = p.DisabledText;

    const bool accentIcon = style == kPushNormal || style == kPushGhost || style == kPushSegment;
    // Taken last because most icons copy the final text colour. An enabled normal button gets an
    // accent icon, a disabled one an icon in the disabled text colour.
    c.icon = accentIcon && !s.disabled && !p.HighContrast ? kAccent : c.text;
    return c;
}

SegmentShape SegmentShapeFor(const QRect& rect, int position, int dpi) {
    // The corner radius of 6 plus 2 spare, enough to push the rounded inner corners beyond the
    // segment's own rectangle.
    const int overlap = ScaleForDpi(6, dpi) + ScaleForDpi(2, dpi);
    SegmentShape result{rect, -1};
    if (position == kSegmentLeft) {
        result.shape = rect.adjusted(0, 0, overlap, 0);
        // QRect::right() is the last column inside, so a left part at x 0 and 50 wide has its
        // separator at 49 while its shape is widened to 58.
        result.separatorX = rect.right();
    } else if (position == kSegmentRight) {
        result.shape = rect.adjusted(-overlap, 0, 0, 0);
    }
    return result;
}

int PushButtonRadius(int style, const QRect& rect, int dpi) {
    style = EffectivePushStyle(style);
    if (style == kPushDark) return rect.height() / 2;
    if (style == kPushVerticalTile || style == kPushHorizontalCard) return ScaleForDpi(8, dpi);
    return ScaleForDpi(6, dpi);
}

// Centres icon, gap and caption as one block. With a width of 120, a text width of 50 and an icon,
// a normal button has a block of 74 starting at 23: the icon sits at 23 and the text starts at 47.
// A caption too wide for the room is cut to it, so the block then starts at the left margin.
PushButtonContent LayoutPushButtonContent(int style, const QRect& rect, int textWidth, bool hasIcon,
                                          bool hasText, int dpi) {
    style = EffectivePushStyle(style);
    PushButtonContent content;
    const int iconSize = hasIcon ? ScaleForDpi(16, dpi) : 0;
    const int gap = hasIcon && hasText ? ScaleForDpi(style == kPushPrimary ? 10 : 8, dpi) : 0;
    const int margin = ScaleForDpi(4, dpi);
    const int innerLeft = rect.left() + margin;
    const int innerRight = rect.left() + rect.width() - margin;  // exclusive
    const int textRoom = std::max(0, innerRight - innerLeft - iconSize - gap);
    const int shownText = hasText ? std::clamp(textWidth, 0, textRoom) : 0;
    const int block = iconSize + gap + shownText;
    const int left = std::max(innerLeft, rect.left() + (rect.width() - block) / 2);
    const int iconTop = rect.top() + (rect.height() - iconSize) / 2;

    // Primary puts the icon after the caption. In the same 120 wide button the gap is 10, so the
    // text starts at 22 and the icon at 22 + 50 + 10 = 82.
    if (style == kPushPrimary) {
        if (hasText) {
            content.textRect = QRect(
                left, rect.top(), std::max(0, innerRight - iconSize - gap - left), rect.height());
        }
        if (hasIcon) {
            // Keeps the icon from passing the right edge when the button is too narrow for the
            // block.
            const int x = std::min(left + shownText + gap, rect.left() + rect.width() - iconSize);
            content.iconRect = QRect(x, iconTop, iconSize, iconSize);
        }
        return content;
    }
    if (hasIcon) content.iconRect = QRect(left, iconTop, iconSize, iconSize);
    if (hasText) {
        const int textLeft = left + iconSize + gap;
        // The text rectangle runs to the right margin and not just to the end of the caption,
        // which leaves slack for small differences between measured and drawn width.
        content.textRect =
            QRect(textLeft, rect.top(), std::max(0, innerRight - textLeft), rect.height());
    }
    return content;
}

VerticalTileContent LayoutVerticalTile(const QRect& rect, int lineHeight, int dpi) {
    const int iconSize = ScaleForDpi(22, dpi);
    const int gap = ScaleForDpi(6, dpi);
    const int margin = ScaleForDpi(4, dpi);
    // Centres icon, gap and line together: with height 76 and line height 16 the block is 44, so
    // the icon starts at 16 and the caption at 44.
    const int top = rect.top() + (rect.height() - (iconSize + gap + lineHeight)) / 2;
    VerticalTileContent content;
    content.iconRect = QRect(rect.left() + (rect.width() - iconSize) / 2, top, iconSize, iconSize);
    content.textRect = QRect(rect.left() + margin, top + iconSize + gap,
                             std::max(0, rect.width() - 2 * margin), lineHeight);
    return content;
}

// With a 200 x 68 card the box is at (14, 14), the icon at (24, 24), and the text column runs from
// x 68 for 118 pixels with a height of 64. A card too narrow for text gets a column of width 0,
// which the painter tests for.
HorizontalCardContent LayoutHorizontalCard(const QRect& rect, int dpi) {
    const int box = ScaleForDpi(40, dpi);
    const int margin = ScaleForDpi(14, dpi);
    const int iconSize = ScaleForDpi(20, dpi);
    HorizontalCardContent content;
    content.iconBox = QRect(rect.left() + margin, rect.top() + (rect.height() - box) / 2, box, box);
    content.iconRect = QRect(content.iconBox.left() + (box - iconSize) / 2,
                             content.iconBox.top() + (box - iconSize) / 2, iconSize, iconSize);
    const int columnLeft = content.iconBox.left() + box + margin;
    const int columnRight = rect.left() + rect.width() - margin;
    const int bottomRoom = ScaleForDpi(4, dpi);
    content.textColumn = QRect(columnLeft, rect.top(), std::max(0, columnRight - columnLeft),
                               std::max(0, rect.height() - bottomRoom));
    return content;
}

QLine TextLinkUnderline(const QRect& textBounds, int availableWidth) {
    const int width = std::clamp(textBounds.width(), 0, std::max(0, availableWidth));
    const int y = textBounds.bottom() - 1;
    // Both end points are inclusive, hence the - 1. A width of 0 puts x2 left of x1, which the
    // painter takes as nothing to draw.
    return QLine(textBounds.left(), y, textBounds.left() + width - 1, y);
}

int PushButtonPreferredWidth(int style, bool hasIcon, bool iconOnly, int captionWidth,
                             bool captionEmpty, int dpi) {
    style = EffectivePushStyle(style);
    // The same length as the default height, so an icon-only button in most styles is square.
    if (iconOnly || captionEmpty) return ScaleForDpi(34, dpi);
    const int pad = style == kPushPrimary    ? 22
                    : style == kPushDark     ? 12
                    : style == kPushTextLink ? 4
                                             : 14;
    // A normal button with a caption of 50 needs 50 + 28 + 2 = 80, and 104 with an icon and its
    // gap.
    int width = captionWidth + 2 * ScaleForDpi(pad, dpi) + ScaleForDpi(2, dpi);
    if (hasIcon) {
        width += ScaleForDpi(16, dpi) + ScaleForDpi(style == kPushPrimary ? 10 : 8, dpi);
    }
    return width;
}

int PushButtonPreferredHeight(int style, int dpi) {
    switch (EffectivePushStyle(style)) {
        case kPushPrimary:
            return ScaleForDpi(44, dpi);
        case kPushVerticalTile:
            return ScaleForDpi(76, dpi);
        case kPushHorizontalCard:
            return ScaleForDpi(68, dpi);
        default:
            return ScaleForDpi(34, dpi);
    }
}

}  // namespace ui
