// The list and dialog tests need one application object; they run on the offscreen platform
// with a fixed font so that text measures do not depend on the machine's fonts.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "tests/ui/fixed_widget_look.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    UseFixedWidgetLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
