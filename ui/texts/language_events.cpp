#include "ui/texts/language_events.h"

namespace ui {

UiLanguageEvents& LanguageEvents() {
    // Never destroyed: windows may still be connected when the program ends.
    static UiLanguageEvents* const events = new UiLanguageEvents;
    return *events;
}

void NotifyUiLanguageChanged() { emit LanguageEvents().languageChanged(); }

}  // namespace ui
