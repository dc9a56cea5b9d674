// The one main of the widget test programs (test_ui, test_offers_gui, test_shell_gui,
// test_shell_preview): one application object on the offscreen platform, with a fixed font and
// style so that text measures and pictures do not depend on the machine. Chromium there needs no
// GPU; its sandbox is turned off only by the tests that make a real view. Like every test
// program, it runs in a private home (tests/private_home.cpp).

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <string_view>

#include "tests/ui/fixed_widget_look.h"

int main(int argc, char** argv) {
#ifdef POSTREL_TEST_SCREEN
    // A suite that lays out whole windows names the screen it runs on, unless the environment
    // names another one than the offscreen platform's small default.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string_view(platform) == "offscreen") {
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" POSTREL_TEST_SCREEN, 1);
    }
#else
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    UseFixedWidgetLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
