#pragma once

// Where the main window puts its controls inside the shell's rectangles: the tool row in the
// message card's header, the bottom bar in the output step, the status area, the splitter drag
// and the window's fitted size. Window-free; all lengths in pixels at the given DPI.

#include <array>
#include <optional>

#include "shell/layout/shell_geometry.h"

namespace shell {

// The tool row's segments from the left.
enum ToolSegment {
    kTitleSegment,
    kAddFilesSegment,
    kAddFolderSegment,
    kRemoveSegment,
    kClearSegment,
    kToolSegmentCount
};

struct ToolRowInput {
    bool hasTitleKey = true;
    int titleWantedWidth = 0;  // the title block's wanted width
    // Natural widths of Add files, Add folder, Remove and Clear.
    std::array<int, 4> buttonWidths{};
    bool toolButtonsHidden = false;  // the list is empty
};

struct ToolRowSegmentSize {
    bool present = false;
    int width = 0;
    int gapAfter = 0;
};
using ToolRowSegments = std::array<ToolRowSegmentSize, kToolSegmentCount>;

// The segments' widths and gaps, with Add folder, Remove and Clear limited to the square
// button's width when compact.
ToolRowSegments MeasureToolRow(const ToolRowInput& input, int dpi, bool compact);
// The sum of the present segments' widths and gaps, less the last gap.
int ToolRowWidth(const ToolRowSegments& segments);

struct ToolRowPlacement {
    int compactLevel = 0;  // 0 full, 1 compact (glyph-only Add folder, Remove and Clear)
    std::array<Rect, kToolSegmentCount> segments{};  // empty for absent segments
    Rect titleBlock;                                 // empty without a title key
    std::array<Rect, 4> buttons{};                   // Add files .. Clear; empty when hidden
};

// Lays the tool row out in the header strip. titlePreferredHeight is the title block's own
// preferred height.
ToolRowPlacement PlaceToolRow(const Rect& listHeader, const ToolRowInput& input,
                              int titlePreferredHeight, int dpi);

// Whether the title block asks for a new layout after its texts changed: it is narrower than it
// wants and than the widest title segment.
bool TitleBlockNeedsRelayout(int currentWidth, int wantedWidth, int dpi);

// The bottom bar's controls as measured.
struct BottomBarInput {
    int labelWidth = 0;  // destination label, at least 40 design pixels (see MeasuredLabelWidth)
    Size switchSize;     // the structure switch
    bool showSwitch = true;
    int optionsWidth = 0;
    int destinationBoxHeight = 0;   // 0 when the box has no window yet
    std::optional<Size> promotion;  // the promotion button, when there is one
};

struct BottomBarPlacement {
    Rect badge;
    Rect label;
    Rect destinationBox;
    Rect browse;
    Rect structureSwitch;  // empty when not shown
    Rect start;
    Rect options;
    Rect promotion;  // empty without a promotion button
};

BottomBarPlacement PlaceBottomBar(const Rect& outputBlock, const Rect& actionButton,
                                  const BottomBarInput& input, int dpi);

struct StatusAreaPlacement {
    Rect statusLine;
    Rect progressBar;
};

StatusAreaPlacement PlaceStatusArea(const Rect& area, int dpi);

// The bottom bar's label width with its floor.
int MeasuredLabelWidth(int textWidth, int dpi);

// The shell's measures from the window's: the preview height is stored at 96 DPI; an empty list
// shows no split.
ShellMeasures MakeShellMeasures(int settingsHeight, int compactRowWidth, int storedPreviewHeight,
                                bool listEmpty, bool noHtmlPreview, int dpi);

// The preview height while the splitter is dragged to mouseY; pressOffset is where the button
// went down below the splitter's top. At least 1.
int DraggedPreviewHeight(const Rect& splitter, const Rect& preview, int pressOffset, int mouseY);
// A length scaled back to 96 DPI for storing, at least 1.
int StoredPreviewHeight(int height, int dpi);

// The window's rectangle after fitting it to its minimum and preferred sizes. The first fit
// keeps it within the work area and moves it inside; later fits only let it grow in place, up to
// the work area's right and bottom edges (never shrinking it).
Rect FitWindowRect(const Rect& window, const Size& minimum, std::optional<Size> preferred,
                   const Rect& workArea, bool initial, bool keepHeight);

// The least size of the window's laid-out surface on a work area: the layout's minimum, but no
// more than the work area less what the window puts around the surface (frame, menu bar), so
// that a window on a small screen fits on it and lays its panels out smaller.
Size MinimumSurfaceSize(const Size& minimum, const Size& workArea, const Size& around);

}  // namespace shell
