#pragma once

// A convert page over a settings record of its own, showing the built-in English texts, and
// counting how often it stores the record.

#include <QComboBox>
#include <QWidget>

#include <memory>

#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "ui/convert_page/convert_page.h"
#include "ui/texts/ui_text.h"
#include "widget_test_support.h"

namespace ui_test {

struct EnglishTexts {
    EnglishTexts() {
        ui::SetUiTextLookup([](std::string_view key) { return app::GetText(key); });
    }
    ~EnglishTexts() { ui::SetUiTextLookup({}); }
};

struct ConvertPageHarness {
    explicit ConvertPageHarness(app::SettingsRecord start = {}, int width = 440)
        : record(std::move(start)) {
        page = new ui::CPageConvert(&window, record, [this] { ++stores; });
        Resize(width);
    }

    void Resize(int width) {
        page->setGeometry(0, 0, width, page->GetPreferredHeight(width));
        window.resize(page->size());
    }

    EnglishTexts texts;
    CuesReset cues;
    app::SettingsRecord record;
    int stores = 0;
    QWidget window;
    ui::CPageConvert* page = nullptr;
};

}  // namespace ui_test
