#pragma once

// Focus rectangles and mnemonic underlines stay hidden until the keyboard is used, as the
// program's users know it: one process-wide flag, set when the user first moves the focus or
// presses a key on an own control, or holds Alt.

class QWidget;

namespace ui {

bool KeyboardCuesShown();
void SetKeyboardCuesShown(bool shown);

// Watches the application's key presses: the first Tab, Backtab or Alt turns the cues on and
// repaints every widget, as the system does for the program's users. Start-up calls it once.
void InstallKeyboardCueWatcher();

// Whether a focused widget draws its focus rectangle.
bool ShowsFocusCue(const QWidget& widget);

// Whether captions underline their mnemonic letter: when the style always does, when the cues
// are shown or while Alt is held.
bool ShowsMnemonics(const QWidget& widget);

}  // namespace ui
