/*
 * Checks the size, font and colour rules of push buttons as plain calculations: no widget is
 * created, and caption widths and dpi are passed in as numbers. The larger tests run a table of
 * cases through one function and name the style when a case fails. Pixel figures are given at 96
 * dpi, and cases at 144 dpi show which of them scale by 1.5. Colours are compared with a shared
 * normal palette, or with a high contrast palette built inside its own test. No test changes
 * shared state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QPalette>

#include "ui/controls/push_button_look.h"
#include "ui/paint/palette.h"

namespace {

using namespace ui;

// Const and shared by the tests below, so none of them can alter the colours another compares
// with.
const UiPalette kNormal = MakeUiPalette(false, QPalette());

// A pressed button is also hot, so the colour rows using this state check as well that pressed
// wins over hot: style 0 must give grey 235, not the panel colour.
PushButtonState Pressed() { return {true, true, false, false}; }
PushButtonState Hot() { return {false, true, false, false}; }
PushButtonState Disabled() { return {false, false, true, false}; }
PushButtonState Idle() { return {}; }

// A width is the caption plus a padding that depends on the style plus 2, and with an icon also
// the icon and its gap. When there is an icon and no caption to show, the result is 34 and the
// caption width is ignored, as the iconOnly row with a caption of 50 shows.
TEST(PushButtonLook, PreferredWidths) {
    struct Case {
        int style;
        bool icon, iconOnly;
        int caption;
        bool empty;
        int dpi, expected;
    };
    // The caption width is taken as already measured for the dpi, so it is not scaled while the
    // other parts are. Style 3 with an icon at 144 dpi: 50 + 44 * 1.5 + 2 * 1.5 + 16 * 1.5 + 10 *
    // 1.5 = 158.
    const Case cases[] = {
        {0, true, false, 0, true, 96, 34},
        {0, true, false, 0, true, 144, 51},
        {0, true, true, 50, false, 96, 34},
        {0, false, false, 50, false, 96, 50 + 28 + 2},
        {3, false, false, 50, false, 96, 50 + 44 + 2},
        {5, false, false, 50, false, 96, 50 + 24 + 2},
        {6, false, false, 50, false, 96, 50 + 8 + 2},
        {0, true, false, 50, false, 96, 80 + 16 + 8},
        {3, true, false, 50, false, 96, 96 + 16 + 10},
        {3, true, false, 50, false, 144, 50 + 66 + 3 + 24 + 15},
        {42, false, false, 50, false, 96, 80},  // unknown styles measure like style 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PushButtonPreferredWidth(c.style, c.icon, c.iconOnly, c.caption, c.empty, c.dpi),
                  c.expected)
            << "style " << c.style << " dpi " << c.dpi;
    }
}

TEST(PushButtonLook, PreferredHeightsAndFonts) {
    // Indexed by style, so the order of the entries matters and the first loop has to stop at 8.
    const int heights[] = {34, 34, 34, 44, 34, 34, 34, 76, 68};
    for (int style = 0; style <= 8; ++style)
        EXPECT_EQ(PushButtonPreferredHeight(style, 96), heights[style]) << style;
    EXPECT_EQ(PushButtonPreferredHeight(3, 144), 66);
    EXPECT_EQ(PushButtonPreferredHeight(99, 96), 34);
    // Goes one past the styles in the height table: 9 must get the plain font, index 0, much as 99
    // gets the height 34.
    for (int style = 0; style <= 9; ++style) {
        const bool semibold = style == 1 || style == 3 || style == 5;
        EXPECT_EQ(UsesSemiboldCaption(style), semibold) << style;
        EXPECT_EQ(CaptionFontIndex(style), semibold ? 1 : 0);
    }
}

TEST(PushButtonLook, ColoursByStyleAndState) {
    struct Case {
        int style;
        PushButtonState state;
        QColor fill, outline, text;
    };
    // An invalid colour means that nothing is painted. It equals another default QColor but not
    // black, so style 5's pressed fill of 0, 0, 0 cannot pass for it.
    const QColor none;
    const QColor white(255, 255, 255);
    const Case cases[] = {
        {0, Idle(), kNormal.Window, {214, 214, 214}, kNormal.Text},
        {0, Hot(), kNormal.Panel, {214, 214, 214}, kNormal.Text},
        {0, Pressed(), {235, 235, 235}, {214, 214, 214}, kNormal.Text},
        {0, Disabled(), kNormal.Window, {214, 214, 214}, kNormal.DisabledText},
        {1, Idle(), {230, 238, 247}, {179, 203, 227}, {31, 79, 128}},
        {1, Hot(), {219, 231, 243}, {179, 203, 227}, {31, 79, 128}},
        {1, Pressed(), {209, 224, 239}, {179, 203, 227}, {31, 79, 128}},
        {2, Idle(), none, none, kNormal.SubText},
        {2, Hot(), kNormal.Panel, {214, 214, 214}, kNormal.SubText},
        {3, Idle(), {44, 107, 171}, none, white},
        {3, Hot(), {53, 128, 205}, none, white},
        {3, Pressed(), {31, 79, 128}, none, white},
        {3, Disabled(), {230, 230, 230}, none, {107, 107, 107}},
        {4, {false, false, false, true}, {226, 226, 226}, {214, 214, 214}, kNormal.Text},
        {4, Pressed(), {235, 235, 235}, {214, 214, 214}, kNormal.Text},
        {5, Idle(), {26, 26, 26}, none, white},
        {5, Hot(), {58, 58, 58}, none, white},
        {5, Pressed(), {0, 0, 0}, none, white},
        {6, Hot(), none, none, {92, 68, 0}},
        {7, Pressed(), {235, 235, 235}, {214, 214, 214}, kNormal.Text},
        {8, Hot(), kNormal.Panel, {214, 214, 214}, kNormal.Text},
        {8, Disabled(), kNormal.Window, {214, 214, 214}, kNormal.DisabledText},
    };
    for (const Case& c : cases) {
        const PushButtonColours colours = ResolvePushButtonColours(c.style, c.state, kNormal);
        EXPECT_EQ(colours.fill, c.fill) << "style " << c.style;
        EXPECT_EQ(colours.outline, c.outline) << "style " << c.style;
        EXPECT_EQ(colours.text, c.text) << "style " << c.style;
    }
}

// The icon colour is resolved apart from the caption colour: style 0 has an accent icon beside
// ordinary text. Disabled, both fall to the disabled colour, and on the filled style 3 both are
// white.
TEST(PushButtonLook, IconColours) {
    const QColor accent(44, 107, 171);
    EXPECT_EQ(ResolvePushButtonColours(0, Idle(), kNormal).icon, accent);
    EXPECT_EQ(ResolvePushButtonColours(2, Idle(), kNormal).icon, accent);
    EXPECT_EQ(ResolvePushButtonColours(4, Idle(), kNormal).icon, accent);
    EXPECT_EQ(ResolvePushButtonColours(0, Disabled(), kNormal).icon, kNormal.DisabledText);
    EXPECT_EQ(ResolvePushButtonColours(3, Idle(), kNormal).icon, QColor(255, 255, 255));
    EXPECT_EQ(ResolvePushButtonColours(7, Idle(), kNormal).icon, accent);
    EXPECT_EQ(ResolvePushButtonColours(8, Idle(), kNormal).icon, QColor(31, 79, 128));
    EXPECT_EQ(ResolvePushButtonColours(8, Idle(), kNormal).iconBoxFill, QColor(230, 238, 247));
    EXPECT_FALSE(ResolvePushButtonColours(8, Idle(), kNormal).iconBoxOutline.isValid());
}

TEST(PushButtonLook, HighContrastUsesSystemColours) {
    QPalette system;
    system.setColor(QPalette::Active, QPalette::Base, QColor(0, 0, 0));
    system.setColor(QPalette::Active, QPalette::Text, QColor(255, 255, 0));
    system.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 128, 255));
    // One step away from the Base colour 0, 0, 0, so the two roles can still be told apart in a
    // comparison.
    system.setColor(QPalette::Active, QPalette::HighlightedText, QColor(1, 1, 1));
    const UiPalette hc = MakeUiPalette(true, system);

    const PushButtonColours selected = ResolvePushButtonColours(4, {false, false, false, true}, hc);
    EXPECT_EQ(selected.fill, hc.Accent);
    EXPECT_EQ(selected.text, hc.AccentText);
    EXPECT_EQ(selected.outline, hc.Border);
    // Being hot or pressed adds no fill of its own in high contrast: the hot style 0 here and the
    // pressed style 7 below both keep the window colour.
    const PushButtonColours plain = ResolvePushButtonColours(0, Hot(), hc);
    EXPECT_EQ(plain.fill, hc.Window);
    EXPECT_EQ(plain.text, hc.Text);
    EXPECT_EQ(plain.icon, hc.Text);
    EXPECT_EQ(ResolvePushButtonColours(5, Idle(), hc).fill, hc.Accent);
    EXPECT_FALSE(ResolvePushButtonColours(6, Idle(), hc).fill.isValid());
    EXPECT_EQ(ResolvePushButtonColours(1, Idle(), hc).text, hc.Text);
    EXPECT_EQ(ResolvePushButtonColours(7, Pressed(), hc).fill, hc.Window);
    // With the normal palette this outline is invalid and the box shows by its fill; here it gets
    // a border.
    EXPECT_EQ(ResolvePushButtonColours(8, Idle(), hc).iconBoxOutline, hc.Border);
}

TEST(PushButtonLook, ContentIsCentredAndPrimaryPutsTheIconLast) {
    const QRect rect(0, 0, 120, 34);
    // Icon 16 + gap 8 + text 40 = 64, centred: starts at 28.
    const PushButtonContent plain = LayoutPushButtonContent(0, rect, 40, true, true, 96);
    EXPECT_EQ(plain.iconRect, QRect(28, 9, 16, 16));
    EXPECT_EQ(plain.textRect.left(), 52);
    // QRect::right is the last pixel inside, so a margin of 4 in a width of 120 gives 120 - 4 - 1
    // = 115.
    EXPECT_EQ(plain.textRect.right(), 115);  // up to 4 from the right

    const PushButtonContent primary = LayoutPushButtonContent(3, rect, 40, true, true, 96);
    EXPECT_LT(primary.textRect.left(), primary.iconRect.left());
    EXPECT_EQ(primary.textRect.left(), 27);  // 16 + 10 + 40 = 66, centred
    EXPECT_EQ(primary.iconRect.left(), 27 + 40 + 10);

    // Too wide a caption starts 4 from the left and the icon stops at the right edge.
    const PushButtonContent wide = LayoutPushButtonContent(3, rect, 500, true, true, 96);
    // Centring 500 + 10 + 16 = 526 in 120 would start at -203, so the start is held at the margin
    // and the icon is kept inside the button.
    EXPECT_EQ(wide.textRect.left(), 4);
    EXPECT_LE(wide.iconRect.right(), rect.right());

    const PushButtonContent iconOnly =
        LayoutPushButtonContent(0, QRect(0, 0, 34, 34), 0, true, false, 96);
    EXPECT_EQ(iconOnly.iconRect, QRect(9, 9, 16, 16));
    EXPECT_TRUE(iconOnly.textRect.isNull());

    const PushButtonContent scaled =
        LayoutPushButtonContent(0, QRect(0, 0, 51, 51), 0, true, false, 144);
    EXPECT_EQ(scaled.iconRect.size(), QSize(24, 24));
}

// Each part's shape reaches 8 past the shared edge, so rounding on that side falls outside the
// part's own rectangle. The left shape covers 0 to 67 and the right one 52 to 119. The left part
// alone carries the separator, in its last column 59; -1 means none.
TEST(PushButtonLook, SegmentPartsJoinUnderOneSeparator) {
    const QRect left(0, 0, 60, 34), right(60, 0, 60, 34);
    const SegmentShape l = SegmentShapeFor(left, kSegmentLeft, 96);
    const SegmentShape r = SegmentShapeFor(right, kSegmentRight, 96);
    EXPECT_EQ(l.shape, QRect(0, 0, 68, 34));
    EXPECT_EQ(l.separatorX, 59);
    EXPECT_EQ(r.shape, QRect(52, 0, 68, 34));
    EXPECT_EQ(r.separatorX, -1);
    EXPECT_EQ(SegmentShapeFor(left, kSegmentAlone, 96).shape, left);
    EXPECT_EQ(SegmentShapeFor(left, kSegmentLeft, 144).shape.width(), 60 + 12);
}

TEST(PushButtonLook, RadiiTilesAndUnderline) {
    EXPECT_EQ(PushButtonRadius(0, QRect(0, 0, 80, 34), 96), 6);
    // Style 5 takes half the height, 30 / 2 = 15. Style 8 has a fixed 8 that scales with the dpi
    // to 12, whatever the height.
    EXPECT_EQ(PushButtonRadius(5, QRect(0, 0, 80, 30), 96), 15);
    EXPECT_EQ(PushButtonRadius(8, QRect(0, 0, 80, 30), 144), 12);

    const VerticalTileContent tile = LayoutVerticalTile(QRect(0, 0, 100, 76), 14, 96);
    // Icon 22, gap 6 and text 14 make 42, centred in 76: the icon starts at 17 and the text at 17
    // + 22 + 6 = 45.
    EXPECT_EQ(tile.iconRect, QRect(39, 17, 22, 22));
    EXPECT_EQ(tile.textRect, QRect(4, 45, 92, 14));

    const HorizontalCardContent card = LayoutHorizontalCard(QRect(0, 0, 300, 68), 96);
    // The box sits 14 from the left and is centred in the height, (68 - 40) / 2 = 14. The text
    // starts another 14 after it, 14 + 40 + 14 = 68, and ends 14 before the right edge.
    EXPECT_EQ(card.iconBox, QRect(14, 14, 40, 40));
    EXPECT_EQ(card.iconRect, QRect(24, 24, 20, 20));
    EXPECT_EQ(card.textColumn.left(), 68);
    EXPECT_EQ(card.textColumn.right(), 285);

    // The line is as long as the text, not the rectangle: from 10 to 10 + 30 - 1 = 39, one pixel
    // above the rectangle's last row, 18.
    const QLine line = TextLinkUnderline(QRect(10, 5, 50, 14), 30);
    EXPECT_EQ(line, QLine(10, 17, 39, 17));
}

}  // namespace
