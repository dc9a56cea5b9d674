#include <QWidget>

#include "shell/gui/main_window.h"

namespace shell {

// The convert page's place in the side card; an empty page until the page itself is built in.
QWidget* MakeConvertPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("convertPage"));
    return page;
}

}  // namespace shell
