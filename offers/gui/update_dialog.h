#pragma once

// The update dialog: offers a newer version; its Update button leads to the download page. A
// major update shows the order button and the discount paragraph. The "Do not check for updates"
// box switches the update checks off and saves, whichever button closes the dialog.

#include <QDialog>

#include <set>
#include <string>

#include "offers/offers_settings.h"
#include "offers/update_check.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace offers {

class CDlgUpdate : public QDialog {
    Q_OBJECT
public:
    CDlgUpdate(const std::string& newVersion, bool majorUpdate, OffersSettings settings,
               QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QCheckBox* dontCheckBox() const { return dontCheck_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Update, Cancel, Esc and the close box all end here.
    void done(int result) override;

private:
    OffersSettings settings_;
    QLabel* title_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* message_ = nullptr;
    QCheckBox* dontCheck_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Shows the dialog for a new version (nothing for a result that offers none); when it closes
// with Update, opens the download page. Returns the dialog's result (QDialog::Accepted or
// Rejected).
int ShowUpdateDialog(QWidget* parent, const UpdateCheckResult& result,
                     OffersSettings settings = ProgramOffersSettings());

// The background watch's notice of a new version: the dialog, once per version in `offered` (the
// versions offered so far in this run, which the notice adds to), unless update checks are off
// while "onceMajorUpdate" is set.
void OfferUpdateNotice(QWidget* parent, const UpdateCheckResult& result,
                       std::set<std::string>& offered,
                       OffersSettings settings = ProgramOffersSettings());

}  // namespace offers
