/*
 * Checks the rules and the geometry of the convert page as plain functions, with no widget
 * created. The option rules turn list selections and names into values to store, row states and
 * name problems. The card layout works in two steps: MeasureCardLook turns text and control sizes
 * into row measures for a DPI, and ComputeCardLayout stacks these into rectangles for a page
 * width. Most expected numbers are for 96 DPI, with 144 and 120 DPI showing how they scale and
 * round.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/convert_page/card_layout.h"
#include "ui/convert_page/mail_option_rules.h"

namespace {

using namespace ui;

TEST(MailOptionRules, SyncMergedNameFollowsTheFormatOnlyForDefaults) {
    struct Case {
        std::u16string current;
        int format;
        std::optional<std::u16string> expected;
    };
    // A name counts as a default when it is empty or is "combined" with one of the three format
    // extensions, in either case. A trailing space or another extension makes it the user's own
    // name, and a format of -1 gives no new name.
    const Case cases[] = {
        {u"COMBINED.PDF", kFormatHtml, u"combined.html"},
        {u"combined.html", kFormatText, u"combined.txt"},
        {u"Combined.Txt", kFormatPdf, u"combined.pdf"},
        {u"", kFormatHtml, u"combined.html"},
        {u"combined.pdf", kFormatPdf, u"combined.pdf"},
        {u"my mails.pdf", kFormatHtml, std::nullopt},
        {u"combined.pdf ", kFormatHtml, std::nullopt},
        {u"combined.pst", kFormatHtml, std::nullopt},
        {u"combined.pdf", -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyncMergedName(c.current, c.format), c.expected) << c.format;
}

TEST(MailOptionRules, StoredValuesAndEnabledRows) {
    // Formats run from 0 to 2; a value outside that range is stored as 0, the PDF format.
    EXPECT_EQ(FormatToStore(2), 2);
    EXPECT_EQ(FormatToStore(-1), 0);
    EXPECT_EQ(FormatToStore(3), 0);
    // The first argument is the list selection, the second the mode already stored. A selection
    // outside the list, such as -1 or 5, must not overwrite the stored mode.
    EXPECT_EQ(AttachModeToStore(1, 2), 1);
    EXPECT_EQ(AttachModeToStore(-1, 2), 2);  // no selection keeps the stored mode
    EXPECT_EQ(AttachModeToStore(5, 1), 1);
    EXPECT_EQ(ListIndexFromStored(7), 0);
    EXPECT_TRUE(FormatIsPdf(0));
    EXPECT_FALSE(FormatIsPdf(1));
    EXPECT_FALSE(FormatIsPdf(-1));

    struct Case {
        bool combined;
        int listFormat, storedFormat;
        bool nameRow, pageBreak, attachments;
    };
    // The name row and the page break depend on the output mode alone; attachments depend on the
    // format and are off for text. In the third case the list's text format wins over the stored
    // PDF.
    const Case cases[] = {
        {true, kFormatPdf, kFormatPdf, true, true, true},
        {false, kFormatHtml, kFormatPdf, false, false, true},
        {true, kFormatText, kFormatPdf, true, true, false},
        {true, -1, kFormatText, true, true, false},  // no selection: the stored format counts
        {false, -1, kFormatHtml, false, false, true},
    };
    for (const Case& c : cases) {
        const MailOptionStates s =
            ComputeMailOptionStates(c.combined, c.listFormat, c.storedFormat);
        EXPECT_EQ(s.nameRow, c.nameRow);
        EXPECT_EQ(s.pageBreak, c.pageBreak);
        EXPECT_EQ(s.attachments, c.attachments);
    }
}

TEST(MailOptionRules, CombinedNameIsOneFileNameComponent) {
    using P = CombinedNameProblem;
    // The limit is 255 bytes in UTF-8, not characters. Each accented letter takes 2 bytes: 127 of
    // them and one "a" make 255 and pass, while 128 of them make 256 and are too long.
    const std::u16string longest(255, u'a');
    std::u16string accented(127, u'\u00e9');  // 254 bytes
    // Only the whole names "." and ".." are dot names, so "..x" passes and "../x" is reported for
    // its separator. The name with the NUL is built with its length of 3, as it would otherwise
    // end after the "a".
    const std::pair<std::u16string, P> cases[] = {
        {u"combined.pdf", P::None},
        {u"..x", P::None},
        {u"a\\b", P::None},  // a plain character in a file name here
        {longest, P::None},
        {accented + u"a", P::None},
        {accented + u"\u00e9", P::TooLong},
        {longest + u"a", P::TooLong},
        {u"../x", P::PathSeparator},
        {u"/etc/passwd", P::PathSeparator},
        {u"sub/combined.pdf", P::PathSeparator},
        {u".", P::DotName},
        {u"..", P::DotName},
        {u"", P::Empty},
        {std::u16string(u"a\0b", 3), P::NulCharacter},
    };
    for (const auto& [name, problem] : cases)
        EXPECT_EQ(CheckCombinedName(name), problem) << name.size();
}

// Sizes as the controls would report them at 96 DPI. The output cards' 116 is two cards of 54 with
// a gap of 8.
CardLookMeasures Measures96() {
    CardLookInputs in;
    in.uiRowHeight = 17;
    in.lineHeight = 15;
    in.formatCardsHeight = 54;
    in.outputCardsHeight = 116;
    in.switchHeight = 24;
    in.linkWidth = 90;
    in.buttonWidth = 110;
    in.buttonHeight = 34;
    in.nameLabelTextWidth = 118;
    in.attachLabelTextWidth = 78;
    in.widestAttachItemWidth = 150;
    return MeasureCardLook(96, in);
}

TEST(CardLayout, Measures) {
    const CardLookMeasures m = Measures96();
    EXPECT_EQ(m.header, 22);  // max(22, 17 + 4)
    EXPECT_EQ(m.row, 25);     // max(17 + 4 + 4, 15 + 8)
    EXPECT_EQ(m.linkHeight, 24);
    // Labels get 2 pixels more than their text (118 + 2, 78 + 2), and the list gets 34 more than
    // its widest entry (150 + 34).
    EXPECT_EQ(m.nameLabelWidth, 120);
    EXPECT_EQ(m.attachLabelWidth, 80);
    EXPECT_EQ(m.attachListWidth, 184);

    // Only the two text heights are set, to show what the other measures fall back to.
    CardLookInputs none;
    none.uiRowHeight = 26;
    none.lineHeight = 22;
    const CardLookMeasures m144 = MeasureCardLook(144, none);
    EXPECT_EQ(m144.header, 33);        // max(33, 26 + 6)
    EXPECT_EQ(m144.row, 36);           // max(26 + 6 + 4, 22 + 12)
    EXPECT_EQ(m144.switchHeight, 22);  // a line without a switch
    EXPECT_EQ(m144.buttonHeight, m144.row);
    EXPECT_EQ(m144.buttonWidth, 0);
    EXPECT_EQ(m144.linkHeight, 36);  // max(36, 26 + 9)
}

TEST(CardLayout, StacksTheRows) {
    const CardLookMeasures m = Measures96();
    const CardLayout l = ComputeCardLayout(400, 96, m, true, false);
    // Trace of the tops: header 22 + 10 = 32, cards 32 + 54 + 20 = 106, second header 106 + 22 +
    // 10 = 138, cards end at 254, name row 254 + 10 = 264, switch 264 + 25 + 12 = 301, link 301 +
    // 24 + 12 = 337, end 361.
    EXPECT_EQ(l.step1Header, QRect(0, 0, 400, 22));
    EXPECT_EQ(l.formatCards, QRect(0, 32, 400, 54));
    EXPECT_EQ(l.step2Header, QRect(0, 106, 400, 22));
    EXPECT_EQ(l.outputCards, QRect(0, 138, 400, 116));
    // The name pair side by side: the label centred on the edit.
    EXPECT_EQ(l.nameEdit, QRect(130, 264, 270, 25));
    // Centred on the edit: 264 + (25 - 15) / 2 = 269. The edit starts at 120 + 10 = 130 and takes
    // the rest of the width.
    EXPECT_EQ(l.nameLabel, QRect(0, 269, 120, 15));
    EXPECT_EQ(l.imagesSwitch, QRect(0, 301, 400, 24));
    EXPECT_EQ(l.moreOptionsLink, QRect(0, 337, 90, 24));
    // Rows that are not shown get empty rectangles and add nothing to the height.
    EXPECT_TRUE(l.pageBreakSwitch.isEmpty());
    EXPECT_TRUE(l.attachList.isEmpty());
    EXPECT_TRUE(l.renameButton.isEmpty());
    EXPECT_EQ(l.totalHeight, 361);

    const CardLayout more = ComputeCardLayout(400, 96, m, true, true);
    // The extra rows go on below the link: 361 + 10 = 371, 371 + 24 + 10 = 405, 405 + 25 + 12 =
    // 442, end 442 + 34 = 476.
    EXPECT_EQ(more.pageBreakSwitch, QRect(0, 371, 400, 24));
    EXPECT_EQ(more.attachList, QRect(90, 405, 310, 25));
    EXPECT_EQ(more.attachLabel, QRect(0, 410, 80, 15));
    EXPECT_EQ(more.renameButton, QRect(0, 442, 110, 34));
    EXPECT_EQ(more.totalHeight, 476);

    // One file per message: no name row, the rows below move up.
    const CardLayout perFile = ComputeCardLayout(400, 96, m, false, true);
    EXPECT_TRUE(perFile.nameLabel.isEmpty());
    EXPECT_TRUE(perFile.nameEdit.isEmpty());
    // The switch follows the output cards, which end at 254, directly. The 35 pixels saved are the
    // name row's 25 and the gap of 10 above it.
    EXPECT_EQ(perFile.imagesSwitch.top(), 254 + 12);
    EXPECT_EQ(perFile.totalHeight, more.totalHeight - 35);
}

TEST(CardLayout, NarrowPagesStackLabelsAboveControls) {
    const CardLookMeasures m = Measures96();
    // 120 + 140 + 10 = 270: one pixel less stacks the name pair.
    const CardLayout wide = ComputeCardLayout(270, 96, m, true, true);
    EXPECT_EQ(wide.nameEdit.left(), 130);
    const CardLayout narrow = ComputeCardLayout(269, 96, m, true, true);
    // Stacked, both parts take the full width, with 4 pixels between them: 264 + 15 + 4 = 283.
    EXPECT_EQ(narrow.nameLabel, QRect(0, 264, 269, 15));
    EXPECT_EQ(narrow.nameEdit, QRect(0, 283, 269, 25));
    // 80 + 184 + 10 = 274 for the attachments pair, so it stacks at 270 too.
    EXPECT_EQ(wide.attachLabel.width(), 270);
    EXPECT_EQ(wide.attachList.top(), wide.attachLabel.bottom() + 1 + 4);
    // At exactly 274 the attachments pair still fits side by side, with the list at 80 + 10.
    EXPECT_EQ(ComputeCardLayout(274, 96, m, true, true).attachList.left(), 90);
    // The link and the button never stick out.
    EXPECT_EQ(ComputeCardLayout(60, 96, m, true, true).moreOptionsLink.width(), 60);
    EXPECT_EQ(ComputeCardLayout(60, 96, m, true, true).renameButton.width(), 60);
    // A width of 0 counts as 1.
    const CardLayout zero = ComputeCardLayout(0, 96, m, true, true);
    const CardLayout one = ComputeCardLayout(1, 96, m, true, true);
    EXPECT_EQ(zero.totalHeight, one.totalHeight);
    EXPECT_EQ(zero.step1Header, QRect(0, 0, 1, 22));
    EXPECT_EQ(zero.nameEdit, one.nameEdit);
}

TEST(CardLayout, GapsScaleWithTheDpi) {
    CardLookInputs in;
    in.uiRowHeight = 26;
    in.lineHeight = 22;
    in.formatCardsHeight = 81;
    in.outputCardsHeight = 176;
    in.switchHeight = 36;
    in.linkWidth = 130;
    const CardLookMeasures m = MeasureCardLook(144, in);
    const CardLayout l = ComputeCardLayout(600, 144, m, false, false);
    // At 144 DPI the gaps of 10, 20 and 12 become 15, 30 and 18. Without the name row the images
    // switch comes right after the output cards.
    EXPECT_EQ(l.formatCards.top(), m.header + 15);
    EXPECT_EQ(l.step2Header.top(), l.formatCards.top() + 81 + 30);
    EXPECT_EQ(l.outputCards.top(), l.step2Header.top() + m.header + 15);
    EXPECT_EQ(l.imagesSwitch.top(), l.outputCards.top() + 176 + 18);
    EXPECT_EQ(l.moreOptionsLink.top(), l.imagesSwitch.top() + 36 + 18);

    // 120 DPI: s(10) = 13 (12.5 rounds up), s(12) = 15, s(20) = 25.
    const CardLayout l120 = ComputeCardLayout(600, 120, MeasureCardLook(120, in), false, false);
    EXPECT_EQ(l120.formatCards.top(), l120.step1Header.height() + 13);
    EXPECT_EQ(l120.step2Header.top(), l120.formatCards.top() + 81 + 25);
}

TEST(CardLayout, RenameCaption) {
    // Blanks at the end, tabs and line ends included, are cut before the ellipsis (U+2026) is
    // added; an empty text leaves the ellipsis alone.
    EXPECT_EQ(RenameButtonCaption("Rename  "), QString("Rename") + QChar(0x2026));
    EXPECT_EQ(RenameButtonCaption("Rename files\t\n"), QString("Rename files") + QChar(0x2026));
    EXPECT_EQ(RenameButtonCaption(""), QString(QChar(0x2026)));
}

}  // namespace
