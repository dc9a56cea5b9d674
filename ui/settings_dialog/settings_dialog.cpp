#include "ui/settings_dialog/settings_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "ui/controls/control_id.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/scroll_steps.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/settings_dialog/settings_reset_button.h"
#include "ui/texts/language_events.h"
#include "ui/texts/ui_text.h"

namespace ui {
namespace {

using M = SettingsDialogMeasures;

const QColor kPanelColour(245, 245, 245);
const QColor kCardBorder(214, 214, 214);
const QColor kBarLine(226, 226, 226);
const QColor kHeaderText(90, 90, 90);
const QColor kLabelText(26, 26, 26);
const QColor kWhite(255, 255, 255);

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

}  // namespace

// The scrolled content: the grey panel with the cards, the rows on top of it.
class CUiSettingsDlg::Content : public QWidget {
public:
    Content(QWidget* parent, const std::vector<QRect>* cards, int radius)
        : QWidget(parent), cards_(cards), radius_(radius) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), kPanelColour);
        for (const QRect& card : *cards_) {
            if (card.intersects(event->rect()))
                FillSmoothRoundRect(painter, card, kWhite, kCardBorder, radius_, 1);
        }
    }

private:
    const std::vector<QRect>* cards_;
    int radius_;
};

// Tab moves the focus without Qt's own scrolling: the dialog keeps the focused row in view with
// its own margin.
class CUiSettingsDlg::ScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

CUiSettingsDlg::CUiSettingsDlg(QWidget* parent, SettingsDialogContext context)
    : QDialog(parent), context_(std::move(context)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(UiFontForDpi(0, WindowDpi(this)));
    scrollArea_ = new ScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(false);
    QPalette panel = scrollArea_->viewport()->palette();
    panel.setColor(QPalette::Window, kPanelColour);
    scrollArea_->viewport()->setPalette(panel);
    scrollArea_->viewport()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) EnsureFocusVisible(now);
    });
}

CUiSettingsDlg::~CUiSettingsDlg() = default;

void CUiSettingsDlg::setVisible(bool visible) {
    if (visible && !built_) FitToContent();
    QDialog::setVisible(visible);
}

int CUiSettingsDlg::WorkAreaHeight() const {
    if (context_.workAreaHeight > 0) return context_.workAreaHeight;
    const QWidget* anchor = parentWidget() ? parentWidget() : this;
    QScreen* screen = anchor->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

void CUiSettingsDlg::FitToContent() {
    if (built_) return;
    built_ = true;
    const int dpi = WindowDpi(this);
    lengths_ = SettingsRowLengths{dpi, UiRowHeight(dpi), ControlHeightForDpi(dpi)};
    cursor_ = std::make_unique<SettingsRowCursor>(lengths_);
    content_ = new Content(nullptr, &cursor_->Cards(), ScaleForDpi(M::kCardRadius, dpi));
    setWindowTitle(UiText(GetTitleKey()));

    AddPageRows();
    AddGeneralSection();
    contentHeight_ = cursor_->ContentHeight();
    content_->resize(ScaleForDpi(M::kContentWidth, dpi), contentHeight_);
    scrollArea_->setWidget(content_);

    const int nonClient = std::max(0, frameGeometry().height() - geometry().height());
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    size_ = FitSettingsWindow(contentHeight_, WorkAreaHeight(), nonClient, scrollBarWidth, dpi);
    setFixedSize(size_.clientWidth, size_.clientHeight);
    scrollArea_->setVerticalScrollBarPolicy(size_.scrolls ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    scrollArea_->setGeometry(0, 0, size_.clientWidth, size_.viewportHeight);
    scrollArea_->verticalScrollBar()->setSingleStep(ScrollLineStep(lengths_.fontHeight));
    LayoutButtonBar();

    for (const QPointer<QWidget>& control : createdControls_) {
        if (control && !control->isHidden() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void CUiSettingsDlg::BeginCard(std::string_view key) {
    const QRect rect = cursor_->BeginCard();
    auto* header = new QLabel(content_);
    header->setTextFormat(Qt::PlainText);
    header->setFont(UiFontForDpi(1, lengths_.dpi));
    header->setText(UiText(key).toUpper());
    SetTextColour(*header, kHeaderText);
    header->setGeometry(rect);
    headerWindows_.push_back(header);
    createdControls_.push_back(header);
}

QComboBox* CUiSettingsDlg::AddCardComboRow(int id, std::string_view labelKey) {
    const QFont font = UiFontForDpi(0, lengths_.dpi);
    const QString caption = UiText(labelKey);
    const SettingsRowCursor::ComboRow row = cursor_->AddComboRow(MeasureTextWidth(caption, font));

    auto* label = new QLabel(content_);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(QFontMetrics(font).elidedText(caption, Qt::ElideRight, row.label.width()));
    SetTextColour(*label, kLabelText);
    label->setGeometry(row.label);
    createdControls_.push_back(label);

    auto* combo = new QComboBox(content_);
    SetControlId(combo, id);
    combo->setFont(font);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(this);
    const int closedHeight = std::min(combo->sizeHint().height(), row.combo.height());
    combo->setGeometry(row.combo.left(), row.combo.top() + (row.combo.height() - closedHeight) / 2,
                       row.combo.width(), closedHeight);
    createdControls_.push_back(combo);
    return combo;
}

CUiSwitch* CUiSettingsDlg::AddCardSwitchRow(int id, std::string_view key) {
    auto* control = new CUiSwitch(content_, id);
    control->SetAllowTwoLines(true);
    control->setText(UiText(key));
    control->setGeometry(
        cursor_->AddSwitchRow(control->GetPreferredHeightForWidth(cursor_->RowWidth())));
    createdControls_.push_back(control);
    return control;
}

void CUiSettingsDlg::EndCard() { cursor_->EndCard(); }

int CUiSettingsDlg::InitialLanguageSelection(const std::vector<app::LanguageListEntry>& languages,
                                             std::u16string_view storedName,
                                             std::u16string_view currentLanguage) {
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].displayName == storedName) return static_cast<int>(i);
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].name == currentLanguage) return static_cast<int>(i);
    return -1;
}

void CUiSettingsDlg::AddGeneralSection() {
    BeginCard("UI_SET_GENERAL");
    languageCombo_ = AddCardComboRow(kLanguageComboId, "STATIC_LANGUAGE");
    // The names come from the list the locale manager made when it scanned the folder, so
    // building the list neither reads the files again nor touches the current language.
    if (context_.locale) languages_ = context_.locale->GetLanguageList();
    const std::u16string stored = context_.settings ? context_.settings->Locale : std::u16string();
    const std::u16string current =
        context_.locale ? context_.locale->GetCurrentLanguage() : std::u16string();
    initialLanguageIndex_ = InitialLanguageSelection(languages_, stored, current);
    {
        const QSignalBlocker blocker(languageCombo_);
        for (const app::LanguageListEntry& language : languages_)
            languageCombo_->addItem(ToQString(language.displayName));
        languageCombo_->setCurrentIndex(initialLanguageIndex_);
    }
    updatesControl_ = AddCardSwitchRow(kUpdatesSwitchId, "UI_SET_UPDATES");
    updatesControl_->setChecked(!context_.settings || !context_.settings->disableUpdates);
    EndCard();
}

void CUiSettingsDlg::LayoutButtonBar() {
    const int dpi = lengths_.dpi;
    resetButton_ = new SettingsResetButton(this, kResetButtonId);
    resetButton_->setText(UiText("UI_SET_RESET"));
    cancelButton_ = new CUiPushButton(this, kCancelButtonId, 0);
    cancelButton_->setText(UiText("IDCANCEL"));
    applyButton_ = new CUiPushButton(this, kApplyButtonId, 3);
    applyButton_->setText(UiText("UI_SET_APPLY"));
    // Enter applies, as in every dialog, unless the focus is on another button of the bar.
    applyButton_->setDefault(true);
    cancelButton_->setAutoDefault(true);
    resetButton_->setAutoDefault(true);
    connect(resetButton_, &QPushButton::clicked, this, &CUiSettingsDlg::Reset);
    connect(cancelButton_, &QPushButton::clicked, this, &CUiSettingsDlg::reject);
    connect(applyButton_, &QPushButton::clicked, this, &CUiSettingsDlg::Apply);

    const SettingsButtonBar bar = LayoutSettingsButtonBar(
        size_.clientWidth, size_.clientHeight, size_.viewportHeight, applyButton_->PreferredWidth(),
        cancelButton_->PreferredWidth(), resetButton_->TextWidth(), dpi);
    applyButton_->setGeometry(bar.apply);
    cancelButton_->setGeometry(bar.cancel);
    resetButton_->setGeometry(bar.reset);
    applyButton_->show();
    cancelButton_->show();
    resetButton_->show();
}

void CUiSettingsDlg::Apply() {
    if (!ValidatePageRows()) return;
    ApplyPageRows();
    ApplyGeneralSettings();
    accept();
}

void CUiSettingsDlg::ApplyGeneralSettings() {
    if (!context_.settings) return;
    context_.settings->disableUpdates = !updatesControl_->isChecked();
    const int index = languageCombo_->currentIndex();
    const bool changed = index >= 0 && index != initialLanguageIndex_ &&
                         index < static_cast<int>(languages_.size()) && context_.locale;
    if (changed) {
        // By the entry's own language name: two files may give the same display name.
        const app::LanguageListEntry& chosen = languages_[static_cast<size_t>(index)];
        context_.locale->SetLanguage(chosen.name);
        context_.settings->Locale = chosen.displayName;
        NotifyUiLanguageChanged();
    }
    if (context_.save) context_.save();
}

void CUiSettingsDlg::Reset() {
    ResetPageRows();
    updatesControl_->setChecked(true);
}

int CUiSettingsDlg::ScrollPosition() const { return scrollArea_->verticalScrollBar()->value(); }

const std::vector<QRect>& CUiSettingsDlg::Cards() const {
    static const std::vector<QRect> none;
    return cursor_ ? cursor_->Cards() : none;
}

void CUiSettingsDlg::ScrollContentTo(int position) {
    scrollArea_->verticalScrollBar()->setValue(
        ClampSettingsScroll(position, contentHeight_, size_.viewportHeight));
}

QRect CUiSettingsDlg::ClientRectOf(const QWidget* control) const {
    if (!control) return {};
    return QRect(control->mapTo(this, QPoint(0, 0)), control->size());
}

void CUiSettingsDlg::EnsureFocusVisible(QWidget* focus) {
    if (!size_.scrolls) return;
    for (const QPointer<QWidget>& control : createdControls_) {
        if (!control || (control != focus && !control->isAncestorOf(focus))) continue;
        const QRect rect = ClientRectOf(control);
        ScrollContentTo(ScrollToShowFocus(ScrollPosition(), rect.top(), rect.bottom() + 1,
                                          size_.viewportHeight,
                                          ScaleForDpi(M::kFocusMargin, lengths_.dpi)));
        return;
    }
}

bool CUiSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QDialog::eventFilter(watched, event);
    // A list the user has not picked keeps its choice while the wheel scrolls past it.
    const auto* combo = qobject_cast<QComboBox*>(watched);
    if (watched == scrollArea_->viewport() || (combo && !combo->hasFocus())) {
        if (size_.scrolls) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            ScrollContentTo(ScrollPosition() +
                            WheelScrollDistance(wheel->angleDelta().y(), wheelRemainder_,
                                                lengths_.fontHeight,
                                                QApplication::wheelScrollLines()));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CUiSettingsDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPanelColour);
    const int barTop = size_.viewportHeight;
    painter.fillRect(QRect(0, barTop, width(), height() - barTop), kWhite);
    painter.fillRect(QRect(0, barTop, width(), 1), kBarLine);
}

}  // namespace ui
