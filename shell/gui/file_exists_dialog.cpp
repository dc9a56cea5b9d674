/*
 * Asks what to do about an output that exists already. The constructor creates the controls and
 * texts and ends with LayOut, which works out the rectangles and the fixed size; paintEvent draws
 * into those same rectangles, so a change of geometry belongs in LayOut. The buttons and reject()
 * meet in Answer, which stores choice_ before it closes the dialog, so the caller can read the
 * choice once exec() returns.
 */
#include "shell/gui/file_exists_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

#include "app/gui/ui_text_or.h"
#include "ui/controls/control_id.h"
#include "ui/controls/push_button.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/ui_icons.h"
#include "ui/texts/ui_text.h"

namespace shell {

namespace {

constexpr int kRenameId = 1074;
constexpr int kSameForAllId = 28417;
constexpr int kBadgeIcon = 13;

const QColor kInk{26, 26, 26};
const QColor kQuestionInk{58, 58, 58};
const QColor kPanelFill{253, 246, 221};
const QColor kBadgeFill{138, 109, 31};
const QColor kBoxFill{245, 245, 245};
const QColor kBoxOutline{226, 226, 226};
const QColor kFolderInk{90, 90, 90};

// The defaults are the normal look. ColoursNow sets every field for high contrast, so a colour
// added here needs a value there too.
struct DialogColours {
    QColor background = Qt::white;
    QColor ink = kInk;
    QColor question = kQuestionInk;
    QColor panel = kPanelFill;
    QColor badge = kBadgeFill;
    QColor badgeIcon = Qt::white;
    QColor box = kBoxFill;
    QColor boxOutline = kBoxOutline;
    QColor folder = kFolderInk;
};

// Asked again at each paint, so the painted parts follow the palette of that moment.
DialogColours ColoursNow() {
    const ui::UiPalette palette = ui::CurrentUiPalette();
    if (!palette.HighContrast) return {};
    DialogColours c;
    c.background = palette.Window;
    c.ink = c.question = palette.Text;
    // Panel and box both take the window's colour here, so it is the outline that still sets the
    // name box apart.
    c.panel = palette.Window;
    c.badge = palette.Accent;
    c.badgeIcon = palette.AccentText;
    c.box = palette.Window;
    c.boxOutline = palette.Border;
    c.folder = palette.SubText;
    return c;
}

}  // namespace

// The controls are children of the dialog, which deletes them; the raw pointers own nothing.
FileExistsDialog::FileExistsDialog(const QString& existingPath, QWidget* owner)
    : QDialog(owner),
      parts_(SplitExistingPath(existingPath)),
      skip_(new ui::CUiPushButton(this, 0, ui::kPushNormal)),
      rename_(new ui::CUiPushButton(this, kRenameId, ui::kPushNormal)),
      overwrite_(new ui::CUiPushButton(this, 0, ui::kPushPrimary)),
      sameForAll_(new QCheckBox(this)) {
    setWindowTitle(ui::UiText("FILE_EXISTS"));
    title_ = WithoutTrailingDotsAndSpaces(ui::UiText("IDC_STATIC_EXISTS"));
    question_ = WithFirstLetterUpper(ui::UiText("IDC_STATIC_WOULDOVER"));
    overwrite_->setText(ui::UiText("OVER"));
    skip_->setText(ui::UiText("SKIP"));
    rename_->setText(ui::UiText("IDC_REMAME"));
    sameForAll_->setText(
        app::UiTextOr("DLG_SAME_FOR_ALL", QStringLiteral("Do the same for all remaining files")));
    ui::SetControlId(sameForAll_, kSameForAllId);

    // The check box draws its label in the WindowText colour, which has to stand out from the
    // background that paintEvent fills in.
    QPalette checkPalette = sameForAll_->palette();
    checkPalette.setColor(QPalette::WindowText, ColoursNow().ink);
    sameForAll_->setPalette(checkPalette);

    for (ui::CUiPushButton* button : {skip_, rename_, overwrite_}) {
        button->SetBackgroundColor(ColoursNow().background);
        button->show();
    }
    sameForAll_->show();

    connect(overwrite_, &QPushButton::clicked, this,
            [this] { Answer(FileExistsButton::Overwrite); });
    connect(rename_, &QPushButton::clicked, this, [this] { Answer(FileExistsButton::Rename); });
    connect(skip_, &QPushButton::clicked, this, [this] { Answer(FileExistsButton::Skip); });

    // Enter presses the focused button; on the check box it takes this one.
    overwrite_->setDefault(true);

    // Tab moves in the order in which the controls stand from left to right: check box, Skip,
    // Rename, Overwrite.
    setTabOrder(sameForAll_, skip_);
    setTabOrder(skip_, rename_);
    setTabOrder(rename_, overwrite_);

    LayOut();
}

void FileExistsDialog::Answer(FileExistsButton button) {
    // A child widget is visible only while its window is shown, so a tick counts for nothing when
    // Answer runs on a dialog that is not shown.
    const bool all = sameForAll_->isVisible() && sameForAll_->isChecked();
    choice_ = FileExistsChoiceFor(button, all);
    // Only a plain Skip ends the dialog as Rejected; SkipAll ends it as Accepted like the other
    // answers. Callers should therefore go by choice(), not by the result code.
    if (button == FileExistsButton::Skip && !all) {
        // The base class has to be named: this class's own reject() calls Answer and would recurse
        // without end.
        QDialog::reject();
    } else {
        accept();
    }
}

// Escape, the close box and every other way of closing without a button answer with Skip.
void FileExistsDialog::reject() { Answer(FileExistsButton::Skip); }

void FileExistsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The check box comes first in the tab order, so the focus is put on Overwrite explicitly.
    overwrite_->setFocus(Qt::OtherFocusReason);
}

// Works from top to bottom, each rectangle resting on the one before, so the order of the steps
// matters. S scales a length to the window's dpi; the numbers in the comments below are unscaled.
void FileExistsDialog::LayOut() {
    const int dpi = ui::WindowDpi(this);
    auto S = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    const int margin = S(24);
    const int top = S(22);
    const int badge = S(44);
    const int buttonHeight = S(38);

    int buttonSum = 0;
    std::array<int, 3> widths{};
    // In screen order from left to right; widths uses the same index.
    const std::array<ui::CUiPushButton*, 3> row{skip_, rename_, overwrite_};
    for (size_t i = 0; i < row.size(); ++i) {
        widths[i] = std::max(S(76), row[i]->PreferredWidth());
        buttonSum += widths[i];
    }
    // Wide enough for the check box beside the buttons, so that its text is never cut.
    sameForAll_->setFont(ui::UiFontForDpi(0, dpi));
    // Measured after the font is set, because the size hint depends on it.
    const QSize check = sameForAll_->sizeHint();
    // With three buttons of 76 and a check box 300 wide, the second sum is 48 + 300 + 16 + 228 +
    // 16 = 608, which beats the minimum of 540.
    const int width = std::max(FileExistsClientWidth(buttonSum, dpi),
                               2 * margin + check.width() + S(16) + buttonSum + 2 * S(8));

    const QFontMetrics titleMetrics(ui::UiFontForDpi(4, dpi));
    const QFontMetrics questionMetrics(ui::UiFontForDpi(0, dpi));
    const QFontMetrics nameMetrics(ui::UiFontForDpi(1, dpi));
    const QFontMetrics folderMetrics(ui::UiFontForDpi(2, dpi));

    // The panel holds the badge on the left and, right of it, the two texts and the box with the
    // name and the folder.
    const int textLeft = margin + badge + S(16);
    // At a width of 540 the texts start at 24 + 44 + 16 = 84 and are 540 - 24 - 84 = 432 wide.
    const int textWidth = width - margin - textLeft;
    badge_ = QRect(margin, top, badge, badge);
    titleRect_ = QRect(textLeft, top, textWidth, titleMetrics.height());
    // QRect::bottom() is top + height - 1, so the + 1 here and further down gives the first row
    // below a rectangle.
    questionRect_ =
        QRect(textLeft, titleRect_.bottom() + 1 + S(8) / 2, textWidth, questionMetrics.height());
    const int boxPadding = S(10);
    int boxHeight = boxPadding * 2 + nameMetrics.height();
    // Without a folder the box is one line high, and paintEvent leaves folderLine_ undrawn.
    if (!parts_.folder.isEmpty()) boxHeight += S(2) + folderMetrics.height();
    // Starts below the badge or the question, whichever reaches lower; the badge ends at 22 + 44 =
    // 66, so the box is never higher than 76.
    nameBox_ = QRect(textLeft, std::max(questionRect_.bottom() + 1, badge_.bottom() + 1) + S(10),
                     textWidth, boxHeight);
    nameLine_ = QRect(nameBox_.left() + boxPadding, nameBox_.top() + boxPadding,
                      nameBox_.width() - 2 * boxPadding, nameMetrics.height());
    folderLine_ = QRect(nameLine_.left(), nameLine_.bottom() + 1 + S(2), nameLine_.width(),
                        folderMetrics.height());
    const int inset = S(12);
    // The panel reaches 12 beyond its contents on each side: at a width of 540 it runs from 12 to
    // 528 and begins at 10.
    panel_ = QRect(margin - inset, top - inset, width - 2 * (margin - inset),
                   nameBox_.bottom() + 1 + inset - (top - inset));

    const int buttonTop = panel_.bottom() + 1 + top;
    int x = width - margin;
    // Places the buttons from the right margin leftwards. Testing before the decrement lets the
    // unsigned index run 2, 1, 0 without wrapping. With a width of 540 and buttons of 76 they land
    // at 440, 356 and 272.
    for (size_t i = row.size(); i-- > 0;) {
        x -= widths[i];
        row[i]->setGeometry(x, buttonTop, widths[i], buttonHeight);
        x -= S(8);
    }
    // The loop leaves x one gap left of Skip, 264 in that example, so the check box gets at most
    // 240 and cannot run under the buttons.
    sameForAll_->setGeometry(margin, buttonTop + (buttonHeight - check.height()) / 2,
                             std::min(check.width(), x - margin), check.height());
    // The size is fixed because the rectangles are not worked out again on a resize.
    setFixedSize(width, buttonTop + buttonHeight + margin);
}

void FileExistsDialog::paintEvent(QPaintEvent*) {
    const int dpi = ui::WindowDpi(this);
    auto S = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    const DialogColours colours = ColoursNow();
    QPainter painter(this);
    painter.fillRect(rect(), colours.background);

    ui::FillSmoothRoundRect(painter, panel_, colours.panel, QColor(), S(10), 1);
    // A radius of half the width makes the square a circle.
    ui::FillSmoothRoundRect(painter, badge_, colours.badge, QColor(), badge_.width() / 2, 1);
    const int iconSide = S(24);
    // For an even side QRect::center() falls just short of the middle: a badge from 24, 44 wide,
    // gives 45. The + 1 makes it 46, and the icon of 24 starts at 34.
    ui::DrawUiIcon(
        painter, kBadgeIcon,
        QPoint(badge_.center().x() + 1 - iconSide / 2, badge_.center().y() + 1 - iconSide / 2),
        iconSide, colours.badgeIcon);

    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    auto draw = [&](const QRect& r, const QString& text, const QFont& font, const QColor& ink,
                    Qt::TextElideMode elide) {
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(r, flags, painter.fontMetrics().elidedText(text, elide, r.width()));
    };
    draw(titleRect_, title_, ui::UiFontForDpi(4, dpi), colours.ink, Qt::ElideRight);
    draw(questionRect_, question_, ui::UiFontForDpi(0, dpi), colours.question, Qt::ElideRight);

    ui::FillSmoothRoundRect(painter, nameBox_, colours.box, colours.boxOutline, S(8), 1);
    draw(nameLine_, parts_.name, ui::UiFontForDpi(1, dpi), colours.ink, Qt::ElideRight);
    // Cut in the middle, a long folder still shows both its beginning and its last part.
    if (!parts_.folder.isEmpty())
        draw(folderLine_, parts_.folder, ui::UiFontForDpi(2, dpi), colours.folder, Qt::ElideMiddle);
}

}  // namespace shell
