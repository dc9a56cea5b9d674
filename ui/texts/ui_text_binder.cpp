#include "ui/texts/ui_text_binder.h"

#include <QSignalBlocker>

#include <algorithm>

#include "ui/texts/ui_text.h"
#include "ui/texts/widget_text.h"

namespace ui {

void UiTextBinder::Bind(QWidget* widget, std::string_view key) {
    if (!widget || key.empty()) return;
    {
        const QSignalBlocker blocker(widget);
        SetWidgetText(widget, UiText(key));
    }
    auto it = std::find_if(widgets_.begin(), widgets_.end(),
                           [widget](const WidgetKey& pair) { return pair.widget == widget; });
    if (it != widgets_.end()) {
        it->key = std::string(key);
        return;
    }
    widgets_.push_back({widget, std::string(key)});
}

void UiTextBinder::BindCombo(QComboBox* combo, std::vector<std::string> keys) {
    if (!combo) return;
    Fill(*combo, keys);
    auto it = std::find_if(combos_.begin(), combos_.end(),
                           [combo](const ComboKeys& pair) { return pair.combo == combo; });
    if (it != combos_.end()) {
        it->keys = std::move(keys);
        return;
    }
    combos_.push_back({combo, std::move(keys)});
}

void UiTextBinder::Relocalize() {
    for (const WidgetKey& pair : widgets_) {
        if (!pair.widget) continue;
        const QSignalBlocker blocker(pair.widget.data());
        SetWidgetText(pair.widget, UiText(pair.key));
    }
    for (const ComboKeys& pair : combos_) {
        if (pair.combo) Fill(*pair.combo, pair.keys);
    }
}

void UiTextBinder::Clear() {
    widgets_.clear();
    combos_.clear();
}

int UiTextBinder::RestoredSelection(int previous, int count) {
    return previous >= 0 && previous < count ? previous : -1;
}

void UiTextBinder::Fill(QComboBox& combo, const std::vector<std::string>& keys) {
    const QSignalBlocker blocker(combo);
    const int previous = combo.currentIndex();
    combo.clear();
    for (const std::string& key : keys) combo.addItem(UiText(key));
    combo.setCurrentIndex(RestoredSelection(previous, combo.count()));
}

}  // namespace ui
