/*
 * Builds the UI fonts and row heights and keeps them for the life of the process in two stores: a
 * cache with one slot per DPI, and a set made on first use for the primary screen. Both stores
 * fill themselves through MakeUiFont, which reads the shared family list at that moment.
 * SetUiFontFamilies must therefore run before the first font or row height is asked for; fonts
 * already stored keep the families they were made with.
 */
#include "ui/dpi/ui_fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <mutex>

#include "ui/dpi/dpi_scale.h"

namespace ui {

namespace {

QStringList& FamilyList() {
    static QStringList families{"Segoe UI", "Noto Sans", "DejaVu Sans"};
    return families;
}

int ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDesignDpi;
    const int dpi = qRound(screen->logicalDotsPerInchY());
    return dpi < 1 ? kDesignDpi : dpi;
}

struct DefaultFonts {
    int rowHeight = 0;
    std::array<QFont, kDefaultUiFontCount> fonts;
};

const DefaultFonts& TheDefaultFonts() {
    static DefaultFonts set;
    static std::once_flag made;
    // The screen's DPI is read once, inside this call. A later change of the primary screen or its
    // DPI leaves the set as it is.
    std::call_once(made, [] {
        const int dpi = ScreenDpi();
        for (int i = 0; i < kDefaultUiFontCount; ++i) set.fonts[i] = MakeUiFont(i, dpi);
        set.rowHeight = RowHeightForDpi(dpi);
    });
    return set;
}

UiFontCache& TheFontCache() {
    static UiFontCache cache;
    return cache;
}

}  // namespace

int WindowDpi(const QWidget* widget) {
    if (!widget) return ScreenDpi();
    const int dpi = widget->logicalDpiY();
    return dpi < 1 ? ScreenDpi() : dpi;
}

QStringList UiFontFamilies() { return FamilyList(); }

void SetUiFontFamilies(const QStringList& families) { FamilyList() = families; }

QFont MakeUiFont(int index, int dpi) {
    if (index < 0 || index >= kUiFontCount) index = 0;
    if (dpi < 1) dpi = kDesignDpi;
    const UiFontSpec wanted = kUiFontSpecs[index];
    QFont font;
    font.setFamilies(FamilyList());
    // The font-height rule gives a negative number and setPixelSize needs a positive one: 9 points
    // at 96 DPI gives -12, hence 12 pixels.
    font.setPixelSize(-FontHeightForDpi(wanted.points, dpi));
    font.setWeight(wanted.semibold ? QFont::DemiBold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

UiFontCache::UiFontCache(FontFactory factory) : factory_(std::move(factory)) {}

const UiFontSlot& UiFontCache::SlotFor(int dpi) {
    if (dpi < 1) dpi = kDesignDpi;
    for (UiFontSlot& slot : slots_) {
        if (slot.dpi == dpi) return slot;
        // Slots fill from the front and are not freed, so the first free slot proves that no later
        // one holds this DPI.
        if (slot.dpi == 0) {
            slot.dpi = dpi;
            slot.rowHeight = RowHeightForDpi(dpi);
            for (int i = 0; i < kUiFontCount; ++i) slot.fonts[i] = factory_(i, dpi);
            return slot;
        }
    }
    return slots_.back();
}

QFont UiFontForDpi(int index, int dpi) {
    if (index < 0 || index >= kUiFontCount) index = 0;
    return TheFontCache().SlotFor(dpi).fonts[index];
}

int UiRowHeight(int dpi) { return TheFontCache().SlotFor(dpi).rowHeight; }

QFont DefaultUiFont(int index) {
    if (index < 0 || index >= kDefaultUiFontCount) index = 0;
    return TheDefaultFonts().fonts[index];
}

int DefaultUiRowHeight() { return TheDefaultFonts().rowHeight; }

}  // namespace ui
