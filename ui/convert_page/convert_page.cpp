/*
 * Keeps the choices for a run in step between the page's controls and the settings record. A
 * hidden combo box and a hidden check box hold the format and the output mode; the cards built in
 * ApplyCardLook show them, and the slots here read them. A user's change goes through a slot,
 * which adjusts the dependent controls and then calls ApplyMailOptions to write the whole record
 * and run the hook. In the other direction LoadMailOptions fills the controls with their signals
 * blocked, so showing values does not store them.
 */
#include "ui/convert_page/convert_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

#include "ui/controls/control_id.h"
#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"
#include "ui/controls/switch.h"
#include "ui/convert_page/mail_option_rules.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/step_badge.h"
#include "ui/texts/ui_text.h"

namespace ui {

namespace {

// One static shared by every page object, so a page built later opens with the same rows shown; it
// is false at program start.
bool& MoreOptionsFlag() {
    static bool shown = false;
    return shown;
}

// The length is passed explicitly, so a NUL inside the text survives and CheckCombinedName can
// report it.
std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

QString FromU16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

const QColor kRefusedNameText{0xC4, 0x2B, 0x1C};

}  // namespace

QString CombinedNameProblemText(const QString& name) {
    switch (CheckCombinedName(ToU16(name))) {
        case CombinedNameProblem::None:
            return {};
        case CombinedNameProblem::Empty:
            return QStringLiteral("Enter a file name for the combined file.");
        case CombinedNameProblem::PathSeparator:
            return QStringLiteral("The file name may not contain \"/\".");
        case CombinedNameProblem::DotName:
            return QStringLiteral("\".\" and \"..\" are not file names.");
        case CombinedNameProblem::TooLong:
            return QStringLiteral("The file name is longer than 255 bytes.");
        case CombinedNameProblem::NulCharacter:
            return QStringLiteral("The file name contains a character files cannot have.");
    }
    return {};
}

bool CPageConvert::MoreOptionsShown() { return MoreOptionsFlag(); }

CPageConvert::CPageConvert(QWidget* parent, app::SettingsRecord& record,
                           std::function<void()> stored)
    : QWidget(parent), record_(record), stored_(std::move(stored)) {
    setFont(UiFontForDpi(0, WindowDpi(parent)));
    BuildControls();
    RetranslatePage();
    LoadMailOptions();
    // Comes after the values are loaded, since the captions and the layout are worked out from the
    // list, the box and the texts.
    ApplyCardLook();

    // currentIndexChanged and textChanged also fire when code sets a value, while the check box's
    // clicked does not follow setChecked; program changes to the lists and the name edit therefore
    // need a signal blocker.
    connect(formatList_, &QComboBox::currentIndexChanged, this, &CPageConvert::OnFormatChanged);
    connect(outputModeBox_, &QCheckBox::clicked, this, &CPageConvert::OnOutputModeClicked);
    connect(imagesSwitch_, &CUiSwitch::clicked, this, &CPageConvert::ApplyMailOptions);
    // The page-break switch stores its change at once like every other option.
    connect(pageBreakSwitch_, &CUiSwitch::clicked, this, &CPageConvert::ApplyMailOptions);
    connect(nameEdit_, &QLineEdit::textChanged, this, [this] {
        ShowNameCheck();
        ApplyMailOptions();
    });
    connect(attachList_, &QComboBox::currentIndexChanged, this, &CPageConvert::ApplyMailOptions);
    connect(moreOptionsLink_, &CUiLinkButton::clicked, this, &CPageConvert::OnMoreOptionsClicked);
    connect(renameButton_, &CUiPushButton::clicked, this, &CPageConvert::RenameRequested);
}

void CPageConvert::BuildControls() {
    formatList_ = new QComboBox(this);
    SetControlId(formatList_, kFormatList);
    formatList_->hide();
    // The positions 0, 1 and 2 are both the values stored in the record and the index into the
    // default names, so this order must not change on its own.
    binder_.BindCombo(formatList_, {"FORMAT_PDF", "FORMAT_HTML", "FORMAT_TXT"});

    outputModeBox_ = new QCheckBox(this);
    SetControlId(outputModeBox_, kOutputModeBox);
    outputModeBox_->hide();
    binder_.Bind(outputModeBox_, "EML_OUTPUT_MERGED");

    nameLabel_ = new QLabel(this);
    SetControlId(nameLabel_, kNameLabel);
    nameLabel_->setTextFormat(Qt::PlainText);
    binder_.Bind(nameLabel_, "EML_MERGED_FILENAME");
    nameEdit_ = new QLineEdit(this);
    SetControlId(nameEdit_, kNameEdit);
    // This limit counts UTF-16 units; the limit in UTF-8 bytes is checked separately by
    // CheckCombinedName.
    nameEdit_->setMaxLength(static_cast<int>(kMaxMergedNameLength));
    nameLabel_->setBuddy(nameEdit_);

    imagesSwitch_ = new CUiSwitch(this, kImagesSwitch);
    binder_.Bind(imagesSwitch_, "EML_INCLUDE_IMAGES");
    pageBreakSwitch_ = new CUiSwitch(this, kPageBreakSwitch);
    binder_.Bind(pageBreakSwitch_, "MAIL_PAGE_BREAK");

    attachLabel_ = new QLabel(this);
    SetControlId(attachLabel_, kAttachLabel);
    attachLabel_->setTextFormat(Qt::PlainText);
    binder_.Bind(attachLabel_, "MAIL_ATTACH_MODE");
    attachList_ = new QComboBox(this);
    SetControlId(attachList_, kAttachList);
    binder_.BindCombo(attachList_,
                      {"MAIL_ATTACH_EMBED", "MAIL_ATTACH_FOLDER", "MAIL_ATTACH_NAMES"});
    attachLabel_->setBuddy(attachList_);
}

void CPageConvert::LoadMailOptions() {
    {
        // Without the blockers the first setter to change something could run ApplyMailOptions
        // while the later controls still hold their old values, and these would overwrite the
        // record being shown.
        const QSignalBlocker a(formatList_), b(outputModeBox_), c(nameEdit_), d(imagesSwitch_),
            e(pageBreakSwitch_), f(attachList_);
        formatList_->setCurrentIndex(ListIndexFromStored(record_.eml_format));
        outputModeBox_->setChecked(record_.eml_output_mode == 1);
        nameEdit_->setText(FromU16(record_.eml_merged_output_name));
        imagesSwitch_->setChecked(record_.eml_include_images);
        pageBreakSwitch_->setChecked(record_.mail_page_break);
        attachList_->setCurrentIndex(ListIndexFromStored(record_.mail_attach_mode));
    }
    // The blocked slots did not run, so what they refresh is brought up to date here.
    ShowNameCheck();
    UpdateMailOptionStates();
    RefreshOutputCaptions();
}

void CPageConvert::ApplyMailOptions() {
    record_.eml_format = FormatToStore(formatList_->currentIndex());
    record_.eml_output_mode = outputModeBox_->isChecked() ? 1 : 0;
    // A refused name is not stored: the record keeps the last good one.
    const QString name = nameEdit_->text().left(static_cast<qsizetype>(kMaxMergedNameLength));
    if (CheckCombinedName(ToU16(name)) == CombinedNameProblem::None)
        record_.eml_merged_output_name = ToU16(name);
    record_.eml_include_images = imagesSwitch_->isChecked();
    record_.mail_page_break = pageBreakSwitch_->isChecked();
    // Without a selection the stored mode stays: index -1 with a stored 2 keeps 2, while the
    // format above falls back to 0.
    record_.mail_attach_mode =
        AttachModeToStore(attachList_->currentIndex(), record_.mail_attach_mode);
    if (stored_) stored_();
}

void CPageConvert::ShowNameCheck() {
    const QString problem = CombinedNameProblemText(nameEdit_->text());
    QPalette palette = nameEdit_->palette();
    // The normal colour comes from the page, as the edit's own palette may still hold the refused
    // one. QWidget:: is needed because the local variable hides the function.
    palette.setColor(QPalette::Text, problem.isEmpty() ? QWidget::palette().color(QPalette::Text)
                                                       : kRefusedNameText);
    nameEdit_->setPalette(palette);
    nameEdit_->setToolTip(problem);
    nameEdit_->setProperty("nameRefused", !problem.isEmpty());
}

void CPageConvert::RetranslatePage() {
    binder_.Relocalize();
    if (!cardLookOn_) return;
    formatCards_->Relocalize();
    outputCards_->Binder().Relocalize();
    SetCardTexts();
    // Last, because new texts change the measured widths and so whether a label still fits beside
    // its control.
    LayoutCardLook();
}

void CPageConvert::UpdateMailOptionStates() {
    const MailOptionStates states = ComputeMailOptionStates(
        outputModeBox_->isChecked(), formatList_->currentIndex(), record_.eml_format);
    nameLabel_->setEnabled(states.nameRow);
    nameEdit_->setEnabled(states.nameRow);
    pageBreakSwitch_->setEnabled(states.pageBreak);
    attachLabel_->setEnabled(states.attachments);
    attachList_->setEnabled(states.attachments);
}

void CPageConvert::SyncMergedName() {
    // The qualifier picks the free function over this method of the same name. With HTML selected
    // "combined.pdf" becomes "combined.html", while "trip.pdf" yields no value and stays.
    const std::optional<std::u16string> name =
        ui::SyncMergedName(ToU16(nameEdit_->text()), formatList_->currentIndex());
    if (!name) return;
    {
        // The new name must not trigger a store here: the format is not in the record yet, and
        // OnFormatChanged stores both with a single hook call.
        const QSignalBlocker blocker(nameEdit_);
        nameEdit_->setText(FromU16(*name));
    }
    ShowNameCheck();
    record_.eml_merged_output_name = *name;
}

void CPageConvert::OnFormatChanged() {
    SyncMergedName();
    UpdateMailOptionStates();
    ApplyMailOptions();
    RefreshOutputCaptions();
}

// No PreferredHeightChanged is needed, as GetPreferredHeight counts the name row in both modes.
// RefreshOutputCaptions has the row shown or hidden.
void CPageConvert::OnOutputModeClicked() {
    UpdateMailOptionStates();
    ApplyMailOptions();
    RefreshOutputCaptions();
}

void CPageConvert::OnMoreOptionsClicked() {
    MoreOptionsFlag() = !MoreOptionsFlag();
    moreOptionsLink_->setText(
        UiText(MoreOptionsFlag() ? "SHELL_FEWER_OPTIONS" : "SHELL_MORE_OPTIONS"));
    LayoutCardLook();
    emit PreferredHeightChanged();
}

void CPageConvert::keyPressEvent(QKeyEvent* event) {
    // Return and Escape do nothing on the page: they must not start a run or close the window.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Accepting stops the key from travelling on to the parent widget.
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace ui
