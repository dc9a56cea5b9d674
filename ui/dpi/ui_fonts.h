#pragma once

// The fonts the own controls draw with: eight fonts per DPI, kept in a small process-wide cache,
// and one set of six made once for the screen.

#include <QFont>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;

namespace ui {

// The logical DPI of a widget, or of the primary screen for a null widget; never below 1.
int WindowDpi(const QWidget* widget);

inline constexpr int kUiFontCount = 8;
inline constexpr int kDefaultUiFontCount = 6;

struct UiFontSpec {
    int points;
    bool semibold;
};

// Index 0 body, 1 emphasis, 2 secondary, 3 second emphasis, 4 block titles, 5 page headings,
// 6 small print, 7 small captions.
inline constexpr std::array<UiFontSpec, kUiFontCount> kUiFontSpecs{{
    {9, false},
    {9, true},
    {9, false},
    {9, true},
    {11, true},
    {14, true},
    {8, false},
    {8, true},
}};

// The face families tried in order. The designed face comes first; the others stand in for it
// where it is missing.
QStringList UiFontFamilies();
void SetUiFontFamilies(const QStringList& families);

// Font `index` of the table at `dpi`: pixel size from the font-height rule.
QFont MakeUiFont(int index, int dpi);

struct UiFontSlot {
    int dpi = 0;  // 0 marks a free slot
    int rowHeight = 0;
    std::array<QFont, kUiFontCount> fonts;
};

// Sixteen slots filled on demand. A DPI finds its own slot or the first free one; when all hold
// other DPIs the last slot serves, fonts and all.
class UiFontCache {
public:
    using FontFactory = std::function<QFont(int index, int dpi)>;
    static constexpr int kSlotCount = 16;

    explicit UiFontCache(FontFactory factory = MakeUiFont);
    const UiFontSlot& SlotFor(int dpi);

private:
    FontFactory factory_;
    std::array<UiFontSlot, kSlotCount> slots_;
};

// From the process-wide cache. An index outside 0..7 gives font 0; a DPI below 1 counts as 96.
QFont UiFontForDpi(int index, int dpi);
int UiRowHeight(int dpi);

// Fonts 0..5 made once at the screen's DPI; an index outside 0..5 gives font 0.
QFont DefaultUiFont(int index);
int DefaultUiRowHeight();

}  // namespace ui
