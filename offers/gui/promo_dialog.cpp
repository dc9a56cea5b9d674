/*
 * Builds and runs the promotion dialog and starts the background load that supplies promotions.
 * The constructor creates the buttons, reads the cached picture, computes one layout from their
 * sizes and places the widgets by fixed geometry. A click on the picture or the action button ends
 * in FollowLink and accepts the dialog, while reminding and declining both reject it.
 * StartLoadPromotions leaves the network work to an OffersWorker and gets the result back through
 * its callback.
 */
#include "offers/gui/promo_dialog.h"

#include <QBuffer>
#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include "app/texts/locale_manager.h"
#include "mail/engine/engine.h"
#include "offers/gui/offers_worker.h"
#include "offers/gui/picture_limits.h"
#include "offers/gui/url_opener.h"
#include "offers/promo_cache.h"
#include "ui/paint/palette.h"
#include "ui/theme/theme_colours.h"

namespace offers {
namespace {

// A text view that loads nothing: no image, style sheet or page of the HTML is ever fetched.
class ClosedTextBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // The base class would look for the resource in local files; an empty variant leaves it
    // missing.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

QString Text(std::string_view key) { return QString::fromStdU16String(app::GetText(key)); }

// The cached picture, read as the cache reads (no link followed, the size capped) and decoded
// within the limits.
QImage ReadPicture(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const std::optional<std::string> bytes =
        ReadCachedPicture(file.parent_path(), file.filename().string());
    if (!bytes) return {};
    // data shares the storage of bytes, which therefore has to live until the picture is decoded.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadLimitedPicture(reader);
}

// The picture shown when the promotion has none that reads.
QImage BuiltInPicture() {
    // A new QImage has undefined pixels; the gradient fill below covers all of them.
    QImage image(kBuiltInPromoPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor accent = ui::CurrentUiPalette().Accent;
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, accent);
    gradient.setColorAt(1, ui::BlendColour(accent, Qt::white, 45));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    // A size in pixels ties the lettering to the fixed picture size, whatever the screen's
    // resolution.
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, Text("APP_NAME"));
    return image;
}

QSize AvailableScreenSize(const QWidget* widget) {
    // Falls back to the primary screen; with no screen at all the size is invalid.
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

}  // namespace

// Only the promotion's text passes through the sanitiser. The wrapping block is added afterwards,
// so its own style is kept whatever the sanitiser removes.
QString PromoHtml(const std::string& text) {
    return QStringLiteral("<div style='padding: 5pt;'>") +
           QString::fromStdString(SanitizeHtmlFragment(text)) + QStringLiteral("</div>");
}

CDlgPromo::CDlgPromo(PromoOffer offer, OffersSettings settings, QWidget* parent)
    : QDialog(parent), offer_(std::move(offer)), settings_(settings) {
    const QString caption = QString::fromStdString(offer_.buttonText);
    setWindowTitle(caption);
    // The program's theme look: a white surface with its accent for links and selections.
    ui::ApplyThemeLook(*this, ui::kCurrentThemeLook);

    action_ = new QPushButton(caption, this);
    // The bold font has to be set before sizeHint is asked below, or the layout would reserve too
    // little width for the caption.
    QFont bold = action_->font();
    bold.setBold(true);
    action_->setFont(bold);
    action_->setDefault(true);
    remind_ = new QPushButton(Text("REMINDLETTER"), this);
    decline_ = new QPushButton(Text("NOTHANKS"), this);
    close_ = new QPushButton(Text("TERM_CLOSE"), this);
    close_->hide();
    connect(action_, &QPushButton::clicked, this, &CDlgPromo::FollowLink);
    connect(remind_, &QPushButton::clicked, this, &QDialog::reject);
    connect(decline_, &QPushButton::clicked, this, &CDlgPromo::Decline);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    QImage image = ReadPicture(offer_.localFile);
    pictureRead_ = !image.isNull();
    PromoLayoutInput input;
    // The layout is told when no picture was read by an invalid size. The built-in picture is put
    // in only after the layout is computed, so its size never enters this input.
    input.picture = pictureRead_ ? image.size() : QSize();
    input.action = action_->sizeHint();
    input.remind = remind_->sizeHint();
    input.decline = decline_->sizeHint();
    input.close = close_->sizeHint();
    const QSize screen = AvailableScreenSize(this);
    input.maxWidth = screen.width();
    input.maxHeight = screen.height();
    layout_ = ComputePromoLayout(input);
    if (!pictureRead_) image = BuiltInPicture();

    picture_ = new QLabel(this);
    // Scaled to its place; a place cut down to the screen keeps the picture's proportions.
    picture_->setPixmap(QPixmap::fromImage(
        image.scaled(layout_.picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Keeping the proportions can leave the pixmap smaller than its place, so it is centred there.
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setGeometry(layout_.picture);
    picture_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    picture_->installEventFilter(this);

    text_ = new ClosedTextBrowser(this);
    // A click on a link inside the text neither navigates nor opens a browser; the link that can
    // be followed is offer_.link.
    text_->setOpenLinks(false);
    text_->setOpenExternalLinks(false);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHtml(PromoHtml(offer_.text));
    text_->setGeometry(layout_.text);

    action_->setGeometry(layout_.action);
    // The remind button can be left out by the layout, in which case its rectangle is not used.
    remind_->setVisible(layout_.showRemind);
    if (layout_.showRemind) remind_->setGeometry(layout_.remind);
    decline_->setGeometry(layout_.decline);
    close_->setGeometry(layout_.close);
    // The children have absolute positions and would not follow a resize.
    setFixedSize(layout_.dialog);
}

bool CDlgPromo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Without a link a click on the picture is swallowed and the dialog stays open, whereas
        // the action button closes it even then.
        if (!offer_.link.empty()) FollowLink();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Accepts whether or not there is a link and without looking at the outcome of opening it, so
// Accepted does not prove that a page was shown.
void CDlgPromo::FollowLink() {
    if (!offer_.link.empty()) OpenAllowedUrl(offer_.link);
    accept();
}

void CDlgPromo::Decline() {
    // The refusal is recorded before the dialog closes. The result is Rejected, the same as for a
    // reminder, so the caller cannot tell the two apart by it.
    DeclinePromotion(offer_, settings_);
    reject();
}

int ShowPromotionDialog(QWidget* parent, const PromoOffer& offer, OffersSettings settings) {
    if (!offer.loaded) return QDialog::Rejected;
    // The dialog takes its own copy of the offer and lives on the stack; exec blocks until the
    // user closes it.
    CDlgPromo dialog(offer, settings, parent);
    return dialog.exec();
}

bool StartLoadPromotions(OffersWorker& worker, std::function<void(PromoLoadResult)> done) {
    // Built before the worker starts and moved into the job, so the background thread works on its
    // own data. When the worker is busy the request is simply discarded.
    PromoRequest request = MakePromoRequest();
    return worker.Start<PromoLoadResult>(
        [request = std::move(request)](std::stop_token stop) {
            // The stop token goes to the transport so that destroying the worker can reach a
            // running request. The picture check is called from the worker's thread, which QImage
            // allows and QPixmap in general does not.
            return LoadPromotions(request, HttpPromoTransport(stop), IsUsablePicture);
        },
        std::move(done));
}

}  // namespace offers
