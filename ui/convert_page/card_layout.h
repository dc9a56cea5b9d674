#pragma once

// The arithmetic of the convert page's two-step card look, without any window: the measures of
// its rows and where each element goes for a width and DPI.

#include <QRect>
#include <QString>

namespace ui {

// What the page reads off its fonts and controls; everything in pixels at the page's DPI.
struct CardLookInputs {
    int uiRowHeight = 0;        // the text height of the own controls' fonts
    int lineHeight = 22;        // the page font's line spacing
    int formatCardsHeight = 0;  // preferred height of the format tiles
    int outputCardsHeight = 0;  // preferred height of the output cards
    int switchHeight = -1;      // preferred height of a switch; -1 without one (a line then)
    int linkWidth = 0;          // preferred width of the more-options link
    int buttonWidth = 0;        // preferred size of the rename button; height -1 without one
    int buttonHeight = -1;
    int nameLabelTextWidth = 0;  // one-line width of the combined-name label
    int attachLabelTextWidth = 0;
    int widestAttachItemWidth = 0;
};

struct CardLookMeasures {
    int header = 0;
    int formatCards = 0;
    int outputCards = 0;
    int row = 0;
    int lineHeight = 0;
    int switchHeight = 0;
    int linkHeight = 0;
    int linkWidth = 0;
    int buttonHeight = 0;
    int buttonWidth = 0;
    int nameLabelWidth = 0;
    int attachLabelWidth = 0;
    int attachListWidth = 0;
};
CardLookMeasures MeasureCardLook(int dpi, const CardLookInputs& in);

// One rectangle per element in page coordinates; an element not laid out has an empty one.
struct CardLayout {
    QRect step1Header;
    QRect formatCards;
    QRect step2Header;
    QRect outputCards;
    QRect nameLabel;
    QRect nameEdit;
    QRect imagesSwitch;
    QRect moreOptionsLink;
    QRect pageBreakSwitch;
    QRect attachLabel;
    QRect attachList;
    QRect renameButton;
    int totalHeight = 0;
};

// The rows stacked top to bottom for `width` (0 or less counts as 1). A label goes beside its
// control when both fit, else above it.
CardLayout ComputeCardLayout(int width, int dpi, const CardLookMeasures& m, bool showNameRow,
                             bool moreOptions);

// The rename button's caption: the text without trailing white space, then an ellipsis.
QString RenameButtonCaption(const QString& text);

}  // namespace ui
