// The convert page's card look: the controls that show the page's model controls as two numbered
// steps, their layout and the step headers.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"
#include "ui/controls/switch.h"
#include "ui/convert_page/convert_page.h"
#include "ui/convert_page/mail_option_rules.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/step_badge.h"
#include "ui/texts/ui_text.h"

namespace ui {

// Builds the visible controls over the model controls from BuildControls, and so must run after
// it; the guard keeps a second call from creating a second set. The format tiles take formatList_
// and the output cards outputModeBox_ as their source, so the choice itself stays in those two.
void CPageConvert::ApplyCardLook() {
    if (cardLookOn_) return;
    const QColor background = CurrentUiPalette().Window;
    const int dpi = WindowDpi(this);

    formatCards_ =
        new CUiSegmented(this, kFormatCards, formatList_, {0, 1, 2}, 1, "SHELL_STEP_CONVERT_TO");
    for (const FormatChoice& choice : kFormatChoices) {
        const int item = formatCards_->AddItem({}, choice.subtitleKey, 0);
        formatCards_->Item(item)->setText(QString::fromLatin1(choice.caption));
    }
    formatCards_->SetBackgroundColor(background);

    // The second card stands for a checked box: one combined file.
    outputCards_ = new CUiRadioCard(this, kOutputCards, outputModeBox_, 1, "SHELL_STEP_OUTPUT");
    // The captions of these cards depend on the format, so RefreshOutputCaptions sets them.
    outputCards_->AddItem({}, "SHELL_OUT_ONE_SUB", 0);
    outputCards_->AddItem({}, "SHELL_OUT_COMBINE_SUB", 0);
    outputCards_->SetBackgroundColor(background);

    imagesSwitch_->SetBackgroundColor(background);
    pageBreakSwitch_->SetBackgroundColor(background);

    moreOptionsLink_ = new CUiLinkButton(this, kMoreOptionsLink, QString());
    moreOptionsLink_->setFont(UiFontForDpi(1, dpi));
    moreOptionsLink_->SetBackgroundColor(background);

    renameButton_ = new CUiPushButton(this, kRenameButton, 0);
    renameButton_->SetBackgroundColor(background);

    // The output cards stand in the chain too, so that the keyboard reaches every choice in the
    // order the page shows them.
    std::vector<QWidget*> chain;
    for (int i = 0; i < formatCards_->ItemCount(); ++i) chain.push_back(formatCards_->Item(i));
    for (int i = 0; i < outputCards_->ItemCount(); ++i) chain.push_back(outputCards_->Item(i));
    for (QWidget* w : std::initializer_list<QWidget*>{nameEdit_, imagesSwitch_, moreOptionsLink_,
                                                      pageBreakSwitch_, attachList_, renameButton_})
        chain.push_back(w);
    // Each call puts one widget right after the one before it, so the pairs must be linked from
    // front to back.
    for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    // Set once every control exists: the three calls below return at once while it is false, and
    // afterwards use the pointers unchecked.
    cardLookOn_ = true;
    SetCardTexts();
    RefreshOutputCaptions();
    LayoutCardLook();
}

void CPageConvert::SetCardTexts() {
    if (!cardLookOn_) return;
    moreOptionsLink_->setText(
        UiText(MoreOptionsShown() ? "SHELL_FEWER_OPTIONS" : "SHELL_MORE_OPTIONS"));
    renameButton_->setText(RenameButtonCaption(UiText("IDC_STATIC_RENAME")));
    // Storing the opposite of the present state makes RefreshOutputCaptions see a change and set
    // both captions again. With PDF selected this holds false against true; without it a language
    // change would leave the captions in the old language.
    lastIsPdf_ = !FormatIsPdf(formatList_->currentIndex());
    RefreshOutputCaptions();
    formatCards_->LayoutItems();
    outputCards_->LayoutItems();
    update();
}

void CPageConvert::RefreshOutputCaptions() {
    if (!cardLookOn_) return;
    formatCards_->SyncFromSource();
    outputCards_->SyncFromSource();
    const bool isPdf = FormatIsPdf(formatList_->currentIndex());
    // The captions only tell PDF from other formats, so a switch from HTML to text leaves them
    // alone. The count check covers the two fixed item numbers below.
    if (isPdf != lastIsPdf_ && outputCards_->ItemCount() == 2) {
        lastIsPdf_ = isPdf;
        outputCards_->Item(0)->setText(UiText(isPdf ? "SHELL_OUT_ONE_PDF" : "SHELL_OUT_ONE_FILE"));
        outputCards_->Item(1)->setText(
            UiText(isPdf ? "SHELL_OUT_COMBINE_PDF" : "SHELL_OUT_COMBINE_FILE"));
        outputCards_->update();
        for (int i = 0; i < outputCards_->ItemCount(); ++i) outputCards_->Item(i)->update();
    }
    // True when the name row does not match the box: checked while hidden, or unchecked while
    // shown. isHidden() reports the edit's own state; isVisible() would also be false while the
    // window is not shown yet, and a checked box would then ask for a layout each time.
    if (outputModeBox_->isChecked() == nameEdit_->isHidden()) LayoutCardLook();
}

// Reads the current texts and fonts, so texts must be set before a layout. Missing cards count as
// height 0, and a missing button leaves -1, for which MeasureCardLook puts in a row's height.
CardLookMeasures CPageConvert::Measure() const {
    const int dpi = WindowDpi(this);
    CardLookInputs in;
    in.uiRowHeight = UiRowHeight(dpi);
    in.lineHeight = QFontMetrics(font()).lineSpacing();
    in.formatCardsHeight = formatCards_ ? formatCards_->GetPreferredHeight() : 0;
    in.outputCardsHeight = outputCards_ ? outputCards_->GetPreferredHeight() : 0;
    in.switchHeight = imagesSwitch_->GetPreferredHeight();
    in.linkWidth = moreOptionsLink_ ? moreOptionsLink_->PreferredWidth() : 0;
    if (renameButton_) {
        in.buttonWidth = renameButton_->PreferredWidth();
        in.buttonHeight = renameButton_->GetPreferredHeight();
    }
    in.nameLabelTextWidth = MeasureTextWidth(nameLabel_->text(), nameLabel_->font());
    in.attachLabelTextWidth = MeasureTextWidth(attachLabel_->text(), attachLabel_->font());
    // The widest of all entries, not the selected one, so picking another entry does not move the
    // row.
    for (int i = 0; i < attachList_->count(); ++i)
        in.widestAttachItemWidth =
            std::max(in.widestAttachItemWidth,
                     MeasureTextWidth(attachList_->itemText(i), attachList_->font()));
    return MeasureCardLook(dpi, in);
}

int CPageConvert::GetPreferredHeight(int width) const {
    if (!cardLookOn_) return 0;
    // The name row is always counted, so switching the output mode leaves the wanted height alone;
    // with separate files the rows simply end higher up.
    return ComputeCardLayout(width, WindowDpi(this), Measure(), true, MoreOptionsShown())
        .totalHeight;
}

void CPageConvert::LayoutCardLook() {
    if (!cardLookOn_ || layoutBusy_) return;
    // A call that arrives while the children are being placed and shown is dropped, not queued, so
    // the layout cannot recurse.
    layoutBusy_ = true;
    const CardLayout layout = ComputeCardLayout(width(), WindowDpi(this), Measure(),
                                                outputModeBox_->isChecked(), MoreOptionsShown());
    const std::pair<QWidget*, QRect> places[] = {
        {formatCards_, layout.formatCards},
        {outputCards_, layout.outputCards},
        {nameLabel_, layout.nameLabel},
        {nameEdit_, layout.nameEdit},
        {imagesSwitch_, layout.imagesSwitch},
        {moreOptionsLink_, layout.moreOptionsLink},
        {pageBreakSwitch_, layout.pageBreakSwitch},
        {attachLabel_, layout.attachLabel},
        {attachList_, layout.attachList},
        {renameButton_, layout.renameButton},
    };
    for (const auto& [widget, rect] : places) {
        widget->setGeometry(rect);
        // An empty rectangle is how the layout marks an element as left out. The hidden model
        // controls are not in the table and so stay hidden.
        widget->setVisible(!rect.isEmpty());
    }
    step1Header_ = layout.step1Header;
    step2Header_ = layout.step2Header;
    update();
    layoutBusy_ = false;
}

void CPageConvert::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutCardLook();
}

void CPageConvert::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CurrentUiPalette().Window);
    if (!cardLookOn_) return;
    PaintStepHeader(painter, step1Header_, 1, "SHELL_STEP_CONVERT_TO");
    PaintStepHeader(painter, step2Header_, 2, "SHELL_STEP_OUTPUT");
}

void CPageConvert::PaintStepHeader(QPainter& painter, const QRect& rect, int number,
                                   const char* titleKey) {
    if (rect.isEmpty()) return;
    const UiPalette palette = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    painter.fillRect(rect, palette.Window);
    const int side = ScaleForDpi(22, dpi);
    // MeasureCardLook makes the header at least as high as the badge, so the centring offset is
    // not negative: a height of 30 with a badge of 22 leaves 4 above.
    const QRect badge(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
    const QFont numberFont = UiFontForDpi(3, dpi);
    DrawStepBadge(painter, badge, number, StepState::Current, &numberFont);

    const QFont titleFont = UiFontForDpi(1, dpi);
    const int left = badge.left() + side + ScaleForDpi(8, dpi);
    const QRect title(left, rect.top(), std::max(0, rect.left() + rect.width() - left),
                      rect.height());
    painter.setFont(titleFont);
    painter.setPen(palette.Text);
    // The title is looked up at each paint, so after a language change a repaint is enough.
    painter.drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(titleFont).elidedText(UiText(titleKey), Qt::ElideRight, title.width()));
}

}  // namespace ui
