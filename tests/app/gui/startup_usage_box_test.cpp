/*
 * Opens the usage box, which blocks until closed, while a timer ticking in the box's own event
 * loop reads its title and text and then accepts it.
 */
#include "app/gui/usage_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/startup/usage_text.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

TEST(StartupUsageBox, ShowsTheUsageTextAndReturnsWhenClosed) {
    TestApplication();
    QString title, text;
    // Looks for the box until it is up, then closes it.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Null until the box is up, in which case the next tick tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        title = box->windowTitle();
        text = box->text();
        // Setting this variable also saves a picture of the box.
        if (const char* folder = std::getenv("POSTREL_SCREENSHOT_DIR")) {
            box->grab().save(QString::fromUtf8(folder) + "/usage_box.png");
        }
        // Stopped first, so no further tick looks for a box.
        closer.stop();
        box->accept();
    });
    closer.start();
    app::ShowUsageBox(app::CommandLineUsageText("postrel"));
    EXPECT_EQ(title, "Postrel");
    EXPECT_TRUE(text.startsWith("Usage of command line converter:\npostrel -in"))
        << text.toStdString();
}

}  // namespace
