// The update and promotion dialogs, offscreen. Each test saves a picture of its dialog into the
// build folder for a look by eye.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "offers/gui/promo_dialog.h"
#include "offers/gui/send_log_command.h"
#include "offers/gui/update_command.h"
#include "offers/gui/update_dialog.h"
#include "offers/gui/url_opener.h"
#include "offers/promo_cache.h"
#include "platform/settings_store.h"
#include "tests/offers/gui/offers_test_support.h"
#include "tests/test_support.h"
#include "ui/theme/theme_colours.h"

namespace {

using Outcome = offers::UpdateCheckResult::Outcome;

// Leaves the widget shown, and later isVisible() checks in the tests count on that, since a child
// of a window that was never shown is not visible. Events are processed before the grab so that
// layout and painting are done.
void SavePicture(QWidget& widget, const char* name) {
    widget.show();
    QApplication::processEvents();
    const QString path = QStringLiteral(POSTREL_BUILD_DIR "/") + QLatin1String(name);
    EXPECT_TRUE(widget.grab().save(path)) << name;
}

// Records the addresses the dialogs hand to the desktop.
class OffersDialogs : public testing::Test {
protected:
    // The opener is set through a free function and holds this fixture's address, so TearDown must
    // take it out again before the fixture goes away.
    void SetUp() override {
        offers::SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { offers::SetUrlOpener({}); }

    // Hands out pointers to the fixture's own record and store, so whatever a dialog changes or
    // saves can be read back from the members after it closes.
    offers::OffersSettings Settings() { return {&record_, &store_}; }

    app::SettingsRecord record_;
    platform::MemorySettingsStore store_;
    // Addresses in the order they were opened; comparing the whole list also catches a page opened
    // twice.
    std::vector<std::string> opened_;
};

// Builds the answer of a check by hand, so the dialog tests need no server.
offers::UpdateCheckResult NewVersion(const char* version, bool major) {
    offers::UpdateCheckResult result;
    result.outcome = Outcome::NewVersion;
    result.published = version;
    result.major = major;
    return result;
}

TEST_F(OffersDialogs, UpdateDialogOffersTheVersionAndCanSwitchChecksOff) {
    offers::CDlgUpdate dialog("1.8", false, Settings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update"));
    EXPECT_EQ(dialog.titleLabel()->text(), QStringLiteral("Update - v1.8"));
    EXPECT_EQ(dialog.messageLabel()->text(),
              QStringLiteral("A new version (1.8) of the program is now available. Would you "
                             "like to update?"));
    EXPECT_EQ(dialog.updateButton()->text(), QStringLiteral("Update"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.updateButton()->isDefault());
    // The theme's look: a white surface with the accent for selections and links.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(dialog.palette().color(QPalette::Highlight), ui::kThemeAccent);
    SavePicture(dialog, "offers_update_dialog.png");
    EXPECT_TRUE(dialog.dontCheckBox()->isVisible());

    // Ticked and cancelled: checks are off and saved all the same.
    dialog.dontCheckBox()->setChecked(true);
    // click() runs the connected slots before it returns, so the result and the settings can be
    // checked at once.
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(record_.disableUpdates);
    ASSERT_TRUE(store_.saved().contains("disableUpdates"));
    // Closing writes the setting a single time.
    EXPECT_EQ(store_.saveCount, 1);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(OffersDialogs, UpdateDialogMajorFormHidesTheBoxUntilOnceMajorUpdate) {
    offers::CDlgUpdate major("2.0", true, Settings());
    EXPECT_EQ(major.updateButton()->text(), QStringLiteral("Buy Now!"));
    EXPECT_FALSE(major.updateButton()->icon().isNull());
    EXPECT_TRUE(major.messageLabel()->text().endsWith(
        QStringLiteral("\n\nVersion 2.0 is a major upgrade. As a user of this version you can get "
                       "it now with a 50% discount.")))
        << major.messageLabel()->text().toStdString();
    SavePicture(major, "offers_update_dialog_major.png");
    EXPECT_FALSE(major.dontCheckBox()->isVisible());
    major.dontCheckBox()->setChecked(true);  // not reachable by the user: changes nothing
    // With the box hidden, its tick must not reach the record or cause a save, even though it was
    // set from code.
    major.reject();
    EXPECT_FALSE(record_.disableUpdates);
    EXPECT_EQ(store_.saveCount, 0);

    // The flag is set before the second dialog is built over the same record; there the major form
    // shows the box too.
    record_.onceMajorUpdate = true;
    offers::CDlgUpdate allowed("2.0", true, Settings());
    // Without show() the box would report itself as not visible whatever the flag says.
    allowed.show();
    EXPECT_TRUE(allowed.dontCheckBox()->isVisible());
}

TEST_F(OffersDialogs, UpdateButtonOpensTheDownloadPageAndTicksSave) {
    // ShowUpdateDialog returns only when the dialog closes, so the clicks are queued beforehand
    // and run inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<offers::CDlgUpdate*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The tick has to come before the click, because the click closes the dialog.
        dialog->dontCheckBox()->setChecked(true);
        dialog->updateButton()->click();
    });
    EXPECT_EQ(offers::ShowUpdateDialog(nullptr, NewVersion("1.9", false), Settings()),
              QDialog::Accepted);
    EXPECT_EQ(opened_, std::vector<std::string>{offers::DownloadPageUrl()});
    EXPECT_TRUE(record_.disableUpdates);
    EXPECT_EQ(store_.saveCount, 1);
}

// The same version is offered twice and then a newer one, so two dialogs are expected from three
// notices.
TEST_F(OffersDialogs, TheWatchsNoticeShowsTheDialogOncePerVersion) {
    int shown = 0;
    // Queues a check that closes and counts a dialog if one is open by then. When none is open it
    // does nothing, which is how the repeated version leaves the count alone.
    const auto closeNext = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++shown;
                static_cast<QDialog*>(dialog)->reject();
            }
        });
    };
    // The memory of versions already offered belongs to the caller and must outlive the loop, as
    // the second "1.9.1" is held back only because of it.
    std::set<std::string> offered;
    for (const char* version : {"1.9.1", "1.9.1", "1.9.2"}) {
        closeNext();
        offers::OfferUpdateNotice(nullptr, NewVersion(version, false), offered, Settings());
        // Runs the timer of a round in which no dialog appeared, so that it is not left over for
        // the next round's dialog.
        QApplication::processEvents();
    }
    EXPECT_EQ(shown, 2);
}

// The check is a function passed in, and it stays blocked until the test lets it go, so the state
// while waiting can be looked at without relying on timing.
TEST_F(OffersDialogs, CheckCommandRunsOffTheWindowAndKeepsTheTimeOfAnAnswer) {
    QWidget window;
    std::vector<offers::UpdateCheckResult> presented;
    const auto presenter = [&presented](QWidget*, const offers::UpdateCheckResult& result) {
        presented.push_back(result);
    };
    // Atomic because the test sets it while the check reads it from another thread.
    std::atomic<bool> release{false};
    auto* command = new offers::UpdateCheckCommand(
        &window, Settings(),
        [&release](std::stop_token) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return offers::JudgePublishedVersion("1.7", "1.7");
        },
        presenter);
    command->Run();
    // The window goes on while the server has not answered.
    EXPECT_TRUE(command->running());
    // Gives a result that came too early the chance to be delivered; the list must still be empty
    // afterwards.
    QApplication::processEvents();
    EXPECT_TRUE(presented.empty());
    release = true;
    // qWaitFor keeps the event loop running, which the result needs to reach the presenter, and
    // gives up after 5 seconds. It must be an ASSERT, since presented[0] is read next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presented.empty(); }, 5000));
    EXPECT_EQ(presented[0].outcome, Outcome::UpToDate);
    EXPECT_GT(record_.lastUpdate, 0);
    EXPECT_TRUE(store_.saved().contains("lastUpdate"));

    // No answer: nothing kept.
    record_.lastUpdate = 0;
    // A default result stands for no answer. lastUpdate was put back to 0 just before, so a time
    // written by this failed check would show.
    offers::UpdateCheckCommand failing(
        &window, Settings(), [](std::stop_token) { return offers::UpdateCheckResult{}; },
        presenter);
    failing.Run();
    // Both commands share the presenter, so the failure arrives as the second entry: it is
    // presented to the user even though no time is kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return presented.size() == 2; }, 5000));
    EXPECT_EQ(record_.lastUpdate, 0);
}

// An answer without a newer version says so; no answer at all (no network) is a failure.
TEST_F(OffersDialogs, AnAnswerWithoutUpdateIsAMessageNoAnswerIsAFailure) {
    const offers::UpdateCheckResult noAnswer;  // what a check without a network gives
    struct Case {
        offers::UpdateCheckResult result;
        QMessageBox::Icon icon;
        const char* text;
    };
    // A page such as "<html>" in place of a version number is still an answer, so it gives the
    // same message as an equal version. Only the missing answer gives a warning.
    for (const Case& c : {
             Case{offers::JudgePublishedVersion("1.7", "1.7"), QMessageBox::Information,
                  "No Updates Found"},
             Case{offers::JudgePublishedVersion("<html>", "1.7"), QMessageBox::Information,
                  "No Updates Found"},
             Case{noAnswer, QMessageBox::Warning,
                  "Could not check for updates: the update server did not answer.\nCheck the "
                  "connection to the Internet and try again."},
         }) {
        // Starting from an empty text and NoIcon makes the checks fail if no message box appears
        // at all.
        QString shownText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&shownText, &shownIcon] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownText = box->text();
                shownIcon = box->icon();
                // Closes the box, without which ShowUpdateCheckAnswer would not return.
                box->accept();
            }
        });
        offers::ShowUpdateCheckAnswer(nullptr, c.result, Settings());
        EXPECT_EQ(shownText, QString::fromUtf8(c.text));
        EXPECT_EQ(shownIcon, c.icon) << c.text;
    }
}

// The promotion dialog over a cached picture.
class PromoDialog : public OffersDialogs {
protected:
    // The base SetUp has to run too, as it puts in the recording opener. The offer then gets
    // number 7, a matching cached picture of 1000 by 250 pixels, and a text with a script, a
    // remote image and an event handler that must not survive.
    void SetUp() override {
        OffersDialogs::SetUp();
        cache_ = offers::PromoCacheFolderIn(temp_.path());
        ASSERT_FALSE(cache_.empty());
        offer_.loaded = true;
        offer_.id = 7;
        offer_.text =
            "<b>Sort your photos</b> in no time.<script>alert(1)</script>"
            "<img src='https://tracker.example/pixel.gif'><p onclick='x()'>Try it today.</p>";
        offer_.buttonText = "Get Sorter";
        offer_.link = "https://www.corvalent.com/sorter/";
        offer_.localFile = cache_ / "kelpromo7.png";
        ASSERT_TRUE(offers::StoreCachedPicture(
            cache_, "kelpromo7.png",
            offers_test::PictureBytes(1000, 250, "PNG", QColor(240, 160, 40))));
    }

    test_support::TempFolder temp_;
    std::filesystem::path cache_;
    // Tests change this before building a dialog, for instance to give it another link.
    offers::PromoOffer offer_;
};

TEST_F(PromoDialog, ShowsThePictureAndSanitisedTextAndFollowsTheLink) {
    offers::CDlgPromo dialog(offer_, Settings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Get Sorter"));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(dialog.palette().color(QPalette::Link), ui::kThemeAccent);
    EXPECT_TRUE(dialog.pictureRead());
    // The picture keeps its proportions within the screen (800 pixels wide offscreen).
    const int width = std::min(1000, QApplication::primaryScreen()->availableGeometry().width());
    // On a screen 800 pixels wide the width is 800 and the height 250 * 800 / 1000 = 200.
    EXPECT_EQ(dialog.layoutUsed().picture.size(), QSize(width, 250 * width / 1000));
    EXPECT_EQ(dialog.size(), dialog.layoutUsed().dialog);
    EXPECT_EQ(dialog.remindButton()->text(), QStringLiteral("Remind me letter"));
    EXPECT_EQ(dialog.declineButton()->text(), QStringLiteral("No, thanks"));
    // Reads back what the text view really holds, so the checks cover the text after sanitising
    // and not the offer's source.
    const QString html = dialog.textView()->toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("alert"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("tracker.example")));
    EXPECT_FALSE(html.contains(QStringLiteral("onclick")));
    EXPECT_TRUE(dialog.textView()->toPlainText().contains(QStringLiteral("Try it today.")));
    // Whatever the text names, the view loads nothing.
    EXPECT_FALSE(dialog.textView()
                     ->loadResource(QTextDocument::ImageResource,
                                    QUrl(QStringLiteral("https://tracker.example/pixel.gif")))
                     .isValid());
    // With both switches off a click on a link in the text makes the view neither navigate nor
    // start a browser by itself.
    EXPECT_FALSE(dialog.textView()->openLinks());
    EXPECT_FALSE(dialog.textView()->openExternalLinks());
    SavePicture(dialog, "offers_promo_dialog.png");
    EXPECT_TRUE(dialog.remindButton()->isVisible());
    EXPECT_EQ(dialog.pictureLabel()->cursor().shape(), Qt::PointingHandCursor);

    // The picture acts like the action button: a click accepts the dialog and opens the offer's
    // link.
    QTest::mouseClick(dialog.pictureLabel(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://www.corvalent.com/sorter/"});
}

TEST_F(PromoDialog, ARefusedLinkIsNotOpenedAndDeclineBlocks) {
    // The file scheme is refused, yet the button still closes the dialog as accepted; only the
    // opening is left out.
    offer_.link = "file:///usr/bin/xterm";
    offers::CDlgPromo dialog(offer_, Settings());
    dialog.actionButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(opened_.empty());

    // Reminding later closes the dialog without saving anything, so the promotion may come back.
    offers::CDlgPromo again(offer_, Settings());
    again.remindButton()->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(store_.saveCount, 0);

    // Declining comes last because it deletes the cached picture. It also adds number 7 to the
    // blocked list and saves the record once.
    offers::CDlgPromo declining(offer_, Settings());
    declining.declineButton()->click();
    EXPECT_EQ(declining.result(), QDialog::Rejected);
    EXPECT_TRUE(offers::IsPromoBlocked(record_.blockedPromos, 7));
    EXPECT_EQ(store_.saveCount, 1);
    EXPECT_FALSE(std::filesystem::exists(offer_.localFile));
}

TEST_F(PromoDialog, WithoutAReadablePictureTheBuiltInOneShowsAndRemindHides) {
    // The cached file exists but does not decode, so the dialog falls back to its own picture, 860
    // pixels wide or as wide as the screen if that is less.
    test_support::WriteFile(offer_.localFile, "broken");
    offers::CDlgPromo dialog(offer_, Settings());
    EXPECT_FALSE(dialog.pictureRead());
    EXPECT_EQ(dialog.layoutUsed().picture.width(),
              std::min(860, QApplication::primaryScreen()->availableGeometry().width()));
    SavePicture(dialog, "offers_promo_dialog_builtin.png");
    EXPECT_FALSE(dialog.remindButton()->isVisible());
    // QRect::right() is the last pixel inside the button, hence the 1 before the gap of 20. The
    // decline button moves up into the place of the hidden remind button.
    EXPECT_EQ(dialog.declineButton()->x(), dialog.actionButton()->geometry().right() + 1 + 20);

    // A promotion that was not loaded is never shown.
    offer_.loaded = false;
    // The call comes back by itself with Rejected; no timer is queued here to close a dialog.
    EXPECT_EQ(offers::ShowPromotionDialog(nullptr, offer_, Settings()), QDialog::Rejected);
}

// The layout is computed from plain sizes, so it can be checked without a widget or a real screen.
TEST(PromoLayout, FollowsThePictureAndKeepsToTheScreen) {
    offers::PromoLayoutInput input;
    input.action = QSize(120, 30);
    input.remind = QSize(150, 30);
    input.decline = QSize(100, 30);
    input.close = QSize(80, 30);
    input.picture = QSize(430, 100);
    const offers::PromoLayout small = offers::ComputePromoLayout(input);
    // A picture narrower than 860 is enlarged to that width: 430 by 100 doubles to 860 by 200.
    EXPECT_EQ(small.picture, QRect(0, 0, 860, 200));
    EXPECT_EQ(small.text, QRect(10, 200, 820, offers::kPromoTextHeight));
    // The buttons' top edge: picture height, text height and a gap of 20.
    const int y = 200 + offers::kPromoTextHeight + 20;
    EXPECT_EQ(small.action.topLeft(), QPoint(20, y));
    // Each button starts 20 after the one before: 20 + 120 + 20 = 160, then 160 + 150 + 20 = 330.
    // The close button is placed from the right edge instead, at 860 - 80 - 20 = 760.
    EXPECT_EQ(small.remind.topLeft(), QPoint(160, y));
    EXPECT_EQ(small.decline.topLeft(), QPoint(330, y));  // after the wider remind button
    EXPECT_EQ(small.close.topLeft(), QPoint(860 - 80 - 20, y));
    // Below the buttons' top come their height of 30 and a margin of 30.
    EXPECT_EQ(small.dialog, QSize(860, y + 30 + 30));

    input.picture = QSize(20000, 1000);
    input.maxWidth = 1920;
    const offers::PromoLayout wide = offers::ComputePromoLayout(input);
    // Reduced to the screen's width in proportion: 1000 * 1920 / 20000 = 96.
    EXPECT_EQ(wide.picture.size(), QSize(1920, 96));
    EXPECT_EQ(wide.dialog.width(), 1920);

    // A tall picture gets no taller place than the screen leaves.
    input.picture = QSize(900, 20000);
    input.maxHeight = 1000;
    const offers::PromoLayout tall = offers::ComputePromoLayout(input);
    // The height is what remains of 1000 after the text, the gap, the buttons and the margin. The
    // width stays at 900, so this is the place for the picture and does not keep its proportions.
    EXPECT_EQ(tall.picture.size(), QSize(900, 1000 - offers::kPromoTextHeight - 20 - 30 - 30));
    EXPECT_EQ(tall.dialog.height(), 1000);
    // Zero means no limit on the height, so the next layout is free of the 1000 set above.
    input.maxHeight = 0;

    // A default QSize is invalid and stands for no picture. The layout then takes 860 by 264,
    // hides the remind button and puts the decline button at x = 160, where remind would have
    // been.
    input.picture = QSize();
    const offers::PromoLayout none = offers::ComputePromoLayout(input);
    EXPECT_EQ(none.picture.size(), QSize(860, 264));
    EXPECT_EQ(none.text.height(), 264);
    EXPECT_FALSE(none.showRemind);
    EXPECT_EQ(none.decline.topLeft(), QPoint(160, 264 + 264 + 20));
}

}  // namespace

namespace {

// The report dialog is replaced by a function that notes its arguments. Comparing the whole list
// shows that it was called once, with the main window as parent and mode 0.
TEST(SendLog, ShowsTheOrdinaryBugReportOverTheMainWindow) {
    QWidget window;
    std::vector<std::pair<QWidget*, int>> shown;
    offers::SendLogToSupport(&window, [&shown](QWidget* parent, int mode) {
        shown.push_back({parent, mode});
    });
    EXPECT_EQ(shown, (std::vector<std::pair<QWidget*, int>>{{&window, 0}}));
}

}  // namespace
