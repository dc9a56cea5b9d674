/*
 * Shows a text in a modal box.
 */
#include "app/gui/usage_box.h"

#include <QMessageBox>

#include "app/gui/qt_text.h"
#include "ui/texts/ui_text.h"

namespace app {

void ShowUsageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, ui::UiText("APP_NAME"), Utf8ToQString(text),
                    QMessageBox::Ok);
    // Otherwise Qt would guess the format and could read angle brackets as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace app
