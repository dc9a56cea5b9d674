/*
 * Shows the state of a page's check box as a stack of cards and turns the choice of a card back
 * into a click on that box. The check box owns the state: SyncFromSource reads it and sets the
 * selection, while CommitSelection clicks it if needed and then reads it again. Layout and
 * preferred height both use CardHeight(), so they agree on the card size. The box is held by a
 * QPointer, so once it is destroyed, syncing and committing do nothing.
 */
#include "ui/controls/radio_card.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "ui/controls/choice_layout.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/own_control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"

namespace ui {

namespace {

// Used outside high contrast only; there the palette's colours take their place.
const QColor kSelectedCardFill{0xF4, 0xF8, 0xFC};
const QColor kRingGrey{0x6B, 0x6B, 0x6B};
const QColor kHotBorder{0xB9, 0xB9, 0xB9};

}  // namespace

CUiRadioCard::CUiRadioCard(QWidget* parent, int id, QAbstractButton* sourceButton, int value,
                           std::string_view captionKey)
    : CUiChoiceGroup(parent, id, captionKey), source_(sourceButton), value_(std::max(0, value)) {}

// The unchecked state takes card 0, or card 1 when card 0 already stands for "checked". With value
// 1 and two cards, checked gives 1 and unchecked gives 0; with value 1 and a single card, checked
// gives -1.
int CUiRadioCard::CardForCheck(bool checked, int value, int itemCount) {
    const int card = checked ? value : (value == 0 ? 1 : 0);
    return card < itemCount ? card : -1;
}

void CUiRadioCard::SyncFromSource() {
    if (!source_ || ItemCount() == 0) return;
    SetSelection(CardForCheck(source_->isChecked(), value_, ItemCount()));
    EnableItems(source_->isEnabled());
}

void CUiRadioCard::CommitSelection(int index) {
    if (!source_) return;
    // Every card other than value_ means "unchecked". In a group of three with value 2, choosing
    // card 1 unchecks the box, and the sync below then moves the selection to card 0.
    const bool want = index == value_;
    // Not blocked: the page hears this one change, as from a click of its own check box.
    if (want != source_->isChecked()) source_->click();
    // Read back even when nothing was clicked: QAbstractButton::click() does nothing on a disabled
    // button, and a slot of the page may change the state again. The cards must show what the box
    // really holds.
    SyncFromSource();
}

// One description anywhere makes all cards use the height with a description, so the stack stays
// even.
int CUiRadioCard::CardHeight() const {
    bool anyDescription = false;
    for (int i = 0; i < ItemCount(); ++i) anyDescription |= !ItemSubText(i).isEmpty();
    const int dpi = WindowDpi(this);
    return RadioCardRowHeight(UiRowHeight(dpi), anyDescription, dpi);
}

int CUiRadioCard::GetPreferredHeight() const {
    // Only the height is used, so a width of 1 will do and the result does not depend on the
    // current width.
    return LayoutCardStack(ItemCount(), CardHeight(), ScaleForDpi(8, WindowDpi(this)), 1).height;
}

int CUiRadioCard::LayoutItems() {
    const StackLayout layout =
        LayoutCardStack(ItemCount(), CardHeight(), ScaleForDpi(8, WindowDpi(this)), width());
    for (int i = 0; i < ItemCount(); ++i) Item(i)->setGeometry(layout.items[i]);
    return layout.height;
}

void CUiRadioCard::DrawItem(QPainter& painter, const QRect& rect, int index,
                            CUiChoiceButton& button) {
    const UiPalette p = CurrentUiPalette();
    const bool hc = p.HighContrast;
    const int dpi = WindowDpi(&button);
    const bool selected = index == SelectedIndex();
    const bool enabled = button.isEnabled();
    const bool hot = button.Hot() && enabled;
    painter.fillRect(rect, hc ? p.Window : BackgroundColor());

    QColor fill = p.Window, border = p.Border, ringFill = p.Window;
    QColor ring = hc ? p.Text : kRingGrey, title = p.Text, description = p.SubText;
    // Disabled is tested first and so wins over selected. A disabled selected card still shows its
    // choice, because the thicker border and the dot below depend on `selected` alone.
    if (!enabled) {
        border = ring = title = description = p.DisabledText;
        ringFill = selected && hc ? p.SelectedFill : p.Window;
    } else if (selected) {
        fill = hc ? p.SelectedFill : kSelectedCardFill;
        border = p.Accent;
        ringFill = hc ? p.SelectedFill : p.Window;
        ring = hc ? p.SelectedText : p.Accent;
        title = hc ? p.SelectedText : p.Text;
        description = hc ? p.SelectedText : p.SubText;
    } else if (hot) {
        fill = p.Panel;
        border = hc ? p.Border : kHotBorder;
    }
    FillSmoothRoundRect(painter, rect, fill, border, ScaleForDpi(8, dpi),
                        selected ? ScaleForDpi(2, dpi) : 1);

    const QFont titleFont = UiFontForDpi(1, dpi);
    const QFont descriptionFont = UiFontForDpi(0, dpi);
    const QString subText = ItemSubText(index);
    const int titleHeight = FontTextHeight(titleFont);
    const int titleTop = subText.isEmpty() ? rect.top() + (rect.height() - titleHeight) / 2
                                           : rect.top() + ScaleForDpi(10, dpi);
    const int ringSize = ScaleForDpi(16, dpi);
    const QRect ringRect(rect.left() + ScaleForDpi(12, dpi),
                         titleTop + (titleHeight - ringSize) / 2, ringSize, ringSize);
    FillCircle(painter, ringRect, ringFill, ring);
    if (selected) {
        // A quarter off each side leaves a dot half as wide as the ring: a ring of 16 has an inset
        // of 4 and a dot of 8.
        const int inset = ringSize / 4;
        FillCircle(painter, ringRect.adjusted(inset, inset, -inset, -inset), ring, QColor());
    }

    // QRect::right() is the last pixel inside, hence the + 1. In a card 300 wide at 96 DPI the
    // text starts at 12 + 16 + 10 = 38 and has 300 - 12 - 38 = 250 pixels.
    const int left = ringRect.right() + 1 + ScaleForDpi(10, dpi);
    const int textWidth = std::max(0, rect.right() + 1 - ScaleForDpi(12, dpi) - left);
    // Both flags take the "&" out of the title and differ only in the underline, so the title does
    // not shift when the cues appear. The description gets neither flag and shows its "&" as text.
    const int mnemonic = ShowsMnemonics(button) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    painter.setFont(titleFont);
    painter.setPen(title);
    painter.drawText(QRect(left, titleTop, textWidth, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | mnemonic,
                     QFontMetrics(titleFont).elidedText(button.text(), Qt::ElideRight, textWidth,
                                                        Qt::TextShowMnemonic));
    if (!subText.isEmpty()) {
        const int descriptionHeight = FontTextHeight(descriptionFont);
        painter.setFont(descriptionFont);
        painter.setPen(description);
        painter.drawText(
            QRect(left, titleTop + titleHeight, textWidth, descriptionHeight),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(descriptionFont).elidedText(subText, Qt::ElideRight, textWidth));
    }
    if (ShowsFocusCue(button)) {
        const int inset = ScaleForDpi(4, dpi);
        DrawPlainFocusRect(painter, rect.adjusted(inset, inset, -inset, -inset));
    }
}

}  // namespace ui
