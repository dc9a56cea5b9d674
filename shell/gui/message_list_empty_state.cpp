/*
 * Draws a card with an envelope and three lines of text, and lays two real buttons over it.
 * Painting and PlaceButtons work out the same content rectangle and layout separately, so both
 * must use the same functions and the same size limit, or the buttons would drift from the painted
 * card. Clicks are passed on as signals; the adding is left to whoever receives them.
 */
#include "shell/gui/message_list_empty_state.h"

#include <QPainter>

#include "shell/gui/message_list_layout.h"
#include "ui/controls/push_button.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/ui_icons.h"
#include "ui/texts/ui_text.h"

namespace shell {

namespace {

constexpr int kAddFilesId = 32289;
constexpr int kAddFolderId = 32290;
constexpr int kAddFilesIcon = 1;
constexpr int kAddFolderIcon = 2;
constexpr int kEnvelopeIcon = 25;
const QColor kCardFill{244, 248, 252};
const QColor kCardOutline{169, 196, 223};
const QColor kDiscFill{230, 238, 247};

// The empty-state title font: the UI face at 22 pixels, semibold; the hint at 14 pixels.
QFont PixelFont(int pixels, int dpi, QFont::Weight weight) {
    QFont font = ui::UiFontForDpi(0, dpi);
    // The pixel size replaces the size the UI font came with; the face is kept.
    font.setPixelSize(ui::ScaleForDpi(pixels, dpi));
    font.setWeight(weight);
    return font;
}

void DrawCentredLine(QPainter& painter, const QRect& rect, const QString& text) {
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

}  // namespace

MessageListEmptyState::MessageListEmptyState(QWidget* parent)
    : QWidget(parent),
      addFiles_(new ui::CUiPushButton(this, kAddFilesId, ui::kPushPrimary, kAddFilesIcon)),
      addFolder_(new ui::CUiPushButton(this, kAddFolderId, ui::kPushNormal, kAddFolderIcon)) {
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The buttons stand on the card, so they are given its normal fill as the colour behind them.
    addFiles_->SetBackgroundColor(kCardFill);
    addFolder_->SetBackgroundColor(kCardFill);
    connect(addFiles_, &QPushButton::clicked, this, &MessageListEmptyState::addFilesRequested);
    connect(addFolder_, &QPushButton::clicked, this, &MessageListEmptyState::addFolderRequested);
    RefreshTexts();
}

void MessageListEmptyState::RefreshTexts() {
    addFiles_->setText(ui::UiText("SHELL_ADD_FILES"));
    addFolder_->setText(ui::UiText("SHELL_ADD_FOLDER"));
    // A new text can change a button's preferred width, so the row is laid out again, for example
    // after a change of language.
    PlaceButtons();
    update();
}

void MessageListEmptyState::SetAddEnabled(bool addFiles, bool addFolder) {
    addFiles_->setEnabled(addFiles);
    addFolder_->setEnabled(addFolder);
}

void MessageListEmptyState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}

void MessageListEmptyState::PlaceButtons() {
    const int dpi = ui::WindowDpi(this);
    const QRect content = MessageListContentRect(rect(), dpi);
    // The same limit as in paintEvent: when the card is too small to be drawn, the buttons are
    // hidden too and don't float on an empty area.
    const bool room = content.width() >= EmptyStateMinimumSide(dpi) &&
                      content.height() >= EmptyStateMinimumSide(dpi);
    const EmptyStateLayout layout = EmptyStateLayoutFor(content, dpi);
    // The buttons' places depend on both preferred widths, so a longer text on one can move the
    // other.
    const EmptyStateButtonPlaces places = EmptyStateButtonPlacesFor(
        layout.buttonRow, addFiles_->PreferredWidth(), addFolder_->PreferredWidth(), dpi);
    addFiles_->setGeometry(places.addFiles);
    addFolder_->setGeometry(places.addFolder);
    addFiles_->setVisible(room);
    addFolder_->setVisible(room);
}

void MessageListEmptyState::paintEvent(QPaintEvent*) {
    const int dpi = ui::WindowDpi(this);
    auto S = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    const ui::UiPalette palette = ui::CurrentUiPalette();
    const bool hc = palette.HighContrast;
    QPainter painter(this);
    // Done before the early return below, so that even a widget too small for the card is filled
    // and shows no stale pixels.
    painter.fillRect(rect(), palette.Window);
    const QRect r = MessageListContentRect(rect(), dpi);
    if (r.width() < EmptyStateMinimumSide(dpi) || r.height() < EmptyStateMinimumSide(dpi)) return;

    // The outline's width is kept at 1 or more, so that scaling can't make it vanish. In high
    // contrast the card is told from its surroundings by the outline alone, as its fill is the
    // window colour.
    ui::FillSmoothRoundRectDashed(painter, r, hc ? palette.Window : kCardFill,
                                  hc ? palette.Border : kCardOutline, S(10), std::max(1, S(2)));
    const EmptyStateLayout layout = EmptyStateLayoutFor(r, dpi);
    // The layout can leave the icon out; the three lines of text are drawn either way.
    if (layout.showIcon) {
        ui::FillSmoothRoundRect(painter, layout.icon, hc ? palette.Window : kDiscFill,
                                hc ? palette.Border : QColor(), S(22), 1);
        const QPoint centre = layout.icon.center();
        // Half of the icon's 44 pixels is taken off the centre in both directions to get its top
        // left corner.
        ui::DrawUiIcon(painter, kEnvelopeIcon, QPoint(centre.x() - S(22), centre.y() - S(22)),
                       S(44), hc ? palette.Text : palette.Accent);
    }
    painter.setFont(PixelFont(22, dpi, QFont::DemiBold));
    painter.setPen(palette.Text);
    DrawCentredLine(painter, layout.title, ui::UiText("SHELL_DROP_EML"));
    painter.setFont(PixelFont(14, dpi, QFont::Normal));
    painter.setPen(palette.SubText);
    DrawCentredLine(painter, layout.hint, ui::UiText("SHELL_DROP_HINT"));
    // The note keeps the pen of the hint, so only the font changes here.
    painter.setFont(ui::UiFontForDpi(2, dpi));
    DrawCentredLine(painter, layout.note, ui::UiText("SHELL_DROP_NOTE"));
}

}  // namespace shell
