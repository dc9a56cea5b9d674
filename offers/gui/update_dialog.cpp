#include "offers/gui/update_dialog.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "offers/gui/url_opener.h"
#include "offers/update_dialog_texts.h"
#include "platform/settings_store_utf16.h"
#include "ui/paint/palette.h"
#include "ui/theme/theme_colours.h"

namespace offers {
namespace {

const QColor kEmphasisColour(0, 122, 217);

QFont PixelFont(const QFont& base, int pixels, bool bold, const QString& family = {}) {
    QFont font = base;
    if (!family.isEmpty()) font.setFamilies({family, base.family()});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The update picture: a rounded tile in the accent colour with a downward arrow into a tray; a
// major update gets a star in its corner.
QPixmap UpdatePicture(int size, bool major, const QColor& accent) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), s * 0.18, s * 0.18);
    QPen pen(Qt::white, s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(s * 0.5, s * 0.24), QPointF(s * 0.5, s * 0.6));
    painter.drawPolyline(QPolygonF(
        {QPointF(s * 0.34, s * 0.46), QPointF(s * 0.5, s * 0.62), QPointF(s * 0.66, s * 0.46)}));
    painter.drawPolyline(QPolygonF({QPointF(s * 0.26, s * 0.64), QPointF(s * 0.26, s * 0.76),
                                    QPointF(s * 0.74, s * 0.76), QPointF(s * 0.74, s * 0.64)}));
    if (major) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 196, 0));
        painter.drawEllipse(QPointF(s * 0.8, s * 0.2), s * 0.14, s * 0.14);
    }
    return pixmap;
}

bool UseEmphasisColour() { return ui::CurrentUiPalette().Accent.red() < 128; }

}  // namespace

CDlgUpdate::CDlgUpdate(const std::string& newVersion, bool majorUpdate, OffersSettings settings,
                       QWidget* parent)
    : QDialog(parent), settings_(settings) {
    const bool onceMajor = settings_.record != nullptr && settings_.record->onceMajorUpdate;
    const UpdateDialogTexts texts = ComposeUpdateDialogTexts(
        platform::settings_text::Utf8ToUtf16Lenient(newVersion), majorUpdate, onceMajor);

    setWindowTitle(QString::fromStdU16String(texts.caption));
    setSizeGripEnabled(true);
    setModal(true);
    ui::ApplyThemeLook(*this, ui::kCurrentThemeLook);

    title_ = new QLabel(QString::fromStdU16String(texts.title), this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(PixelFont(font(), 25, true, QStringLiteral("Segoe UI Light")));

    const int pictureSize = majorUpdate ? 128 : 160;
    icon_ = new QLabel(this);
    icon_->setPixmap(UpdatePicture(pictureSize, majorUpdate, ui::CurrentUiPalette().Accent));
    icon_->setFixedSize(pictureSize, pictureSize);

    message_ = new QLabel(QString::fromStdU16String(texts.message), this);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setFont(PixelFont(font(), 20, false));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (UseEmphasisColour()) {
        for (QLabel* label : {title_, message_}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, kEmphasisColour);
            label->setPalette(palette);
        }
    }

    dontCheck_ = new QCheckBox(QString::fromStdU16String(texts.checkBox), this);
    dontCheck_->setVisible(texts.showCheckBox);

    update_ = new QPushButton(QString::fromStdU16String(texts.updateButton), this);
    update_->setFont(PixelFont(font(), 20, true));
    update_->setDefault(true);
    if (majorUpdate) {
        update_->setIcon(QIcon(UpdatePicture(32, true, ui::CurrentUiPalette().Accent)));
    }
    cancel_ = new QPushButton(QString::fromStdU16String(texts.cancelButton), this);
    cancel_->setFont(PixelFont(font(), 20, false));
    connect(update_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(icon_, 0, Qt::AlignTop);
    body->addSpacing(16);
    body->addWidget(message_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dontCheck_);
    buttons->addStretch(1);
    buttons->addWidget(update_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(title_);
    layout->addSpacing(12);
    layout->addLayout(body, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    resize(640, 340);
}

void CDlgUpdate::done(int result) {
    if (dontCheck_->isVisibleTo(this) && dontCheck_->isChecked() && settings_.record != nullptr) {
        settings_.record->disableUpdates = true;
        settings_.Save();
    }
    QDialog::done(result);
}

int ShowUpdateDialog(QWidget* parent, const UpdateCheckResult& result, OffersSettings settings) {
    if (!result.offersUpdate()) return QDialog::Rejected;
    CDlgUpdate dialog(result.published, result.major, settings, parent);
    const int answer = dialog.exec();
    if (answer == QDialog::Accepted) OpenAllowedUrl(DownloadPageUrl());
    return answer;
}

void OfferUpdateNotice(QWidget* parent, const UpdateCheckResult& result,
                       std::set<std::string>& offered, OffersSettings settings) {
    if (!result.offersUpdate()) return;
    // Checks switched off with "onceMajorUpdate" set: the watch keeps its news to itself.
    const app::SettingsRecord* record = settings.record;
    if (record != nullptr && record->disableUpdates && record->onceMajorUpdate) return;
    if (!offered.insert(result.published).second) return;
    ShowUpdateDialog(parent, result, settings);
}

}  // namespace offers
