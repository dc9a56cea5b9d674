#pragma once

// The process-wide notice that the interface language changed. Every open window that shows
// texts listens to it and fetches its texts again (for example with UiTextBinder::Relocalize).

#include <QObject>

namespace ui {

class UiLanguageEvents : public QObject {
    Q_OBJECT

signals:
    void languageChanged();
};

// The one notifier; made on first use on the user-interface thread and never destroyed.
UiLanguageEvents& LanguageEvents();

// Tells every listener that the language changed. User-interface thread only.
void NotifyUiLanguageChanged();

}  // namespace ui
