#pragma once

// Remembers which widget shows which text key, so that a language change can fetch every text
// again.

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class UiTextBinder {
public:
    // Sets the widget's text from the key at once and remembers the pair; a widget bound again
    // gets its key replaced. A null widget or an empty key does nothing.
    void Bind(QWidget* widget, std::string_view key);

    // Fills the combo box with the texts of the keys, in order, and remembers the pair; a combo
    // box bound again gets its keys replaced. The combo box hears nothing of the fill.
    void BindCombo(QComboBox* combo, std::vector<std::string> keys);

    // Every bound widget that still exists gets its text again; every bound combo box is refilled
    // and keeps its selection while that is still inside the list. None of them signals a change.
    void Relocalize();

    void Clear();

    // The selection a refilled list gets back: the old one while it lies inside the list, else
    // none (-1).
    static int RestoredSelection(int previous, int count);

private:
    struct WidgetKey {
        QPointer<QWidget> widget;
        std::string key;
    };
    struct ComboKeys {
        QPointer<QComboBox> combo;
        std::vector<std::string> keys;
    };
    static void Fill(QComboBox& combo, const std::vector<std::string>& keys);

    std::vector<WidgetKey> widgets_;
    std::vector<ComboKeys> combos_;
};

}  // namespace ui
