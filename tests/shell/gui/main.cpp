// The list and dialog tests need one application object; they run on the offscreen platform
// with a fixed font so that text measures do not depend on the machine's fonts, on a desktop's
// screen of 1920 x 1200 unless the environment names another platform or screen.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "tests/ui/fixed_widget_look.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM",
           "offscreen:configfile=" POSTREL_SOURCE_DIR "/tests/data/screens/desktop_1920x1200.json",
           0);
    QApplication app(argc, argv);
    UseFixedWidgetLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
