#include "shell/gui/rename_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/gui/qt_text.h"
#include "shell/output_naming.h"
#include "ui/texts/ui_text.h"

namespace shell {

namespace {

QString CutNamePart(const QString& text) {
    if (text.size() <= kMaxNamePartLength) return text;
    QString cut = text.left(kMaxNamePartLength);
    if (cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

bool IsNamePart(const QString& text) { return IsSingleNameComponent(text.toStdString()); }

}  // namespace

RenameDialog::RenameDialog(app::SettingsRecord& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      usePrefix_(new QCheckBox(ui::UiText("IDC_CHECK_PREFIX"), this)),
      useSuffix_(new QCheckBox(ui::UiText("IDC_CHECK_SUFFIX"), this)),
      prefix_(new QLineEdit(app::ToQString(settings.prefix), this)),
      suffix_(new QLineEdit(app::ToQString(settings.suffix), this)),
      case_(new QComboBox(this)) {
    setWindowTitle(ui::UiText("IDC_STATIC_RENAME"));
    usePrefix_->setChecked(settings.usePrefix);
    useSuffix_->setChecked(settings.useSuffix);
    prefix_->setMaxLength(kMaxNamePartLength);
    suffix_->setMaxLength(kMaxNamePartLength);
    prefix_->setEnabled(settings.usePrefix);
    suffix_->setEnabled(settings.useSuffix);
    connect(usePrefix_, &QCheckBox::toggled, prefix_, &QWidget::setEnabled);
    connect(useSuffix_, &QCheckBox::toggled, suffix_, &QWidget::setEnabled);

    case_->addItem(ui::UiText("OLDCASE"));
    case_->addItem(ui::UiText("LOWERCASE"));
    case_->addItem(ui::UiText("UPPERCASE"));
    case_->setCurrentIndex(settings._case >= 0 && settings._case < 3 ? settings._case : 0);

    auto* grid = new QGridLayout;
    grid->addWidget(usePrefix_, 0, 0);
    grid->addWidget(prefix_, 0, 1);
    grid->addWidget(useSuffix_, 1, 0);
    grid->addWidget(suffix_, 1, 1);
    grid->addWidget(new QLabel(ui::UiText("IDC_STATIC_CASE"), this), 2, 0);
    grid->addWidget(case_, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(ui::UiText("IDCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &RenameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RenameDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void RenameDialog::accept() {
    const QString prefix = CutNamePart(prefix_->text());
    const QString suffix = CutNamePart(suffix_->text());
    // A part that would put a folder into the name, or leave the destination, is refused.
    if (usePrefix_->isChecked() && !IsNamePart(prefix)) {
        Refuse(prefix);
        return;
    }
    if (useSuffix_->isChecked() && !IsNamePart(suffix)) {
        Refuse(suffix);
        return;
    }
    settings_.usePrefix = usePrefix_->isChecked();
    settings_.useSuffix = useSuffix_->isChecked();
    settings_.prefix = app::ToU16String(prefix);
    settings_.suffix = app::ToU16String(suffix);
    settings_._case = case_->currentIndex();
    QDialog::accept();
}

void RenameDialog::Refuse(const QString& text) {
    if (refusal_) refusal_->close();
    auto* box = new QMessageBox(QMessageBox::Warning, ui::UiText("WARING"),
                                QStringLiteral("\"%1\" cannot be part of a file name: it must not "
                                               "contain \"/\" and must not be \".\" or \"..\".")
                                    .arg(text),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QObject::destroyed, this, [this, box] {
        if (refusal_ == box) refusal_ = nullptr;
    });
    refusal_ = box;
    box->open();
}

}  // namespace shell
