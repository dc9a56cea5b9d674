#pragma once

// The promotion dialog: the promotion's picture on top, its text under it, and buttons to follow
// its link, to be reminded later or to decline it for good. The text is sanitised and shown with
// every resource load refused, so nothing is fetched from anywhere.

#include <QDialog>

#include <functional>

#include "offers/gui/promo_layout.h"
#include "offers/offers_settings.h"
#include "offers/promo_loader.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace offers {
class OffersWorker;
}

namespace offers {

class CDlgPromo : public QDialog {
    Q_OBJECT
public:
    CDlgPromo(PromoOffer offer, OffersSettings settings, QWidget* parent = nullptr);

    QLabel* pictureLabel() const { return picture_; }
    QTextBrowser* textView() const { return text_; }
    QPushButton* actionButton() const { return action_; }
    QPushButton* remindButton() const { return remind_; }
    QPushButton* declineButton() const { return decline_; }
    const PromoLayout& layoutUsed() const { return layout_; }
    bool pictureRead() const { return pictureRead_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowLink();
    void Decline();

    PromoOffer offer_;
    OffersSettings settings_;
    PromoLayout layout_;
    bool pictureRead_ = false;
    QLabel* picture_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* remind_ = nullptr;
    QPushButton* decline_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The HTML the dialog shows for a promotion text: sanitised, in a padded block.
QString PromoHtml(const std::string& text);

// Runs the dialog for a loaded promotion; nothing for one that is not loaded. Returns the
// dialog's result (QDialog::Accepted after the action button or a click on the picture).
int ShowPromotionDialog(QWidget* parent, const PromoOffer& offer,
                        OffersSettings settings = ProgramOffersSettings());

// Loads the promotion of this run on the worker (the request is made here, on the
// user-interface thread); done gets the result back here. False when the worker is busy.
bool StartLoadPromotions(OffersWorker& worker, std::function<void(PromoLoadResult)> done);

}  // namespace offers
