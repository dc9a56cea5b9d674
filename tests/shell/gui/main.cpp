// The list and dialog tests need one application object; they run on the offscreen platform
// with a fixed font so that text measures do not depend on the machine's fonts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

#include <cstdlib>

#include "ui/dpi/ui_fonts.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    ui::SetUiFontFamilies({QStringLiteral("DejaVu Sans")});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
