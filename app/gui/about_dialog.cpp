/*
 * Builds the modal About box from the locale manager's texts. All the work happens in the
 * constructor: texts are read once, put into labels and laid out in a grid, and the accessors read
 * them back from those labels. The dialog is the Qt parent of its widgets and deletes them with
 * itself.
 */
#include "app/gui/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/gui/qt_text.h"
#include "app/texts/locale_manager.h"
#include "ui/resources/program_icon.h"

namespace app {

QString AboutProductLine(const LocaleManagerBase& texts) {
    return ToQString(texts.GetText("APP_NAME")) + QLatin1Char(' ') +
           ToQString(texts.GetText("APP_VER"));
}

CAboutDlg::CAboutDlg(QWidget* parent) : CAboutDlg(GetLocaleManager(), parent) {}

CAboutDlg::CAboutDlg(const LocaleManagerBase& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(texts.GetText("APP_NAME")));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    // The style's own message box size keeps the icon in line with the desktop's other boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(ui::ProgramIcon().pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    product_ = new QLabel(AboutProductLine(texts), this);
    product_->setObjectName(QStringLiteral("product"));
    copyright_ = new QLabel(ToQString(texts.GetText("MSG_COPYRIGHT")), this);
    copyright_->setObjectName(QStringLiteral("copyright"));
    copyright2_ = new QLabel(ToQString(texts.GetText("MSG_COPYRIGHT2")), this);
    copyright2_->setObjectName(QStringLiteral("copyright2"));
    for (QLabel* label : {product_, copyright_, copyright2_}) {
        // By default QLabel guesses whether a text is rich text; plain format shows any markup
        // characters literally.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The Ok button has the accept role, so clicking it emits accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(14);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(product_, 0, 1);
    layout->addWidget(copyright_, 1, 1);
    layout->addWidget(copyright2_, 2, 0, 1, 2);
    layout->setRowMinimumHeight(3, 8);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Holds the dialog at its size hint, so the user cannot resize it and the column minimum below
    // sets its least width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setColumnMinimumWidth(1, 320);
}

QString CAboutDlg::ProductLine() const { return product_->text(); }
QString CAboutDlg::CopyrightLine() const { return copyright_->text(); }
QString CAboutDlg::SecondCopyrightLine() const { return copyright2_->text(); }

}  // namespace app
