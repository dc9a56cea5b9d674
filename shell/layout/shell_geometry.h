#pragma once

// The main window's shell: a grey surface with two white rounded cards, the message card on the
// left (header, list, splitter, preview) and the side card on the right (options, output step,
// action bar). Window-free arithmetic: every rectangle is in client pixels.

#include <string_view>

namespace shell {

// A rectangle by its edges; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

// right = max(right, left), bottom = max(bottom, top).
Rect NonInverted(Rect r);

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The fixed configuration of the shell, in design pixels at 96 DPI.
struct ShellConfig {
    int mode = 2;
    int outerMargin = 16;
    int columnGap = 16;
    int sideWidth = 380;
    int cardRadius = 10;
    int listHeaderHeight = 60;
    bool hasOptionsPane = true;
    bool hasPreviewSplit = true;
    int actionBarHeight = 136;
    int outputBlockHeight = 96;
    std::string_view actionKeyNone = "SHELL_ACTION_CONVERT_NONE";
    std::string_view actionKeyOne = "SHELL_ACTION_CONVERT_ONE";
    std::string_view actionKeyMany = "SHELL_ACTION_CONVERT_MANY";
    std::string_view listTitleKey = "SHELL_TITLE_MESSAGES";
    bool showOutputSwitch = true;
    int outputStepNumber = 3;
    int listMinWidth = 460;
    int listMinHeight = 300;
};

// What the window measured for this layout, in device pixels.
struct ShellMeasures {
    int optionsHeight = 0;   // preferred height of the options pane for the side card's width
    int headerMinWidth = 0;  // width the header row needs
    int previewHeight = 0;   // the preview height chosen with the splitter, scaled; 0 = none
    bool previewHidden = false;
    bool previewUnavailable = false;
};

struct ShellLayout {
    Rect clientRect;
    Rect contentRect;
    Rect listCard;
    Rect sideCard;
    Rect listHeader;
    Rect listPane;
    Rect splitterBar;
    Rect previewPane;
    Rect previewBand;
    Rect optionsPane;
    Rect outputBlock;
    Rect actionBar;
    Rect actionButton;
    Rect actionFooter;
};

// Which of the two shell colours lies under a point.
enum class ShellBackground { Card, Surface };

// The shell's configuration and the last layout.
class ShellGeometry {
public:
    ShellGeometry() = default;
    explicit ShellGeometry(const ShellConfig& config) : config_(config) {}

    const ShellConfig& Config() const { return config_; }

    // Computes, stores and returns the layout for a client rectangle; a DPI of 0 or less counts
    // as 96.
    const ShellLayout& ComputeLayout(const Rect& client, int dpi, const ShellMeasures& measures);

    // The smallest client size the cards fit in. allowTallOptions lifts the cap on the options
    // pane's height (for the size the window prefers).
    Size MinimumClientSize(int dpi, const ShellMeasures& measures, bool allowTallOptions) const;

    // Card inside the cards, surface elsewhere; before the first layout, and always in high
    // contrast, the card colour (the window background).
    ShellBackground BackgroundAt(int x, int y, bool highContrast) const;

    const ShellLayout& Layout() const { return layout_; }
    bool LayoutValid() const { return layoutValid_; }
    int LayoutDpi() const { return layoutDpi_; }

    // The output step's numbered badge, placed by the window.
    void SetBadge(const Rect& rect, int number) {
        badgeRect_ = rect;
        badgeNumber_ = number;
    }
    const Rect& BadgeRect() const { return badgeRect_; }
    int BadgeNumber() const { return badgeNumber_; }

private:
    ShellConfig config_;
    ShellLayout layout_;
    int layoutDpi_ = 96;
    bool layoutValid_ = false;
    Rect badgeRect_;
    int badgeNumber_ = 0;
};

// The height of an option card: its frame, plus the inner height and a gap when it has content.
int CardFrameHeight(int dpi, int innerHeight);

}  // namespace shell
