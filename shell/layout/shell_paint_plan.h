#pragma once

// What the shell paints, in order, for its last layout: the surface, the two cards, the header
// and action-bar dividers, the splitter with its grip and the output step's badge. Window-free:
// the window's paint handler carries the steps out with its painter and palette.

#include <cstdint>
#include <vector>

#include "shell/layout/shell_geometry.h"

namespace shell {

// The colours of the shell. In high contrast the surface is the system's button face and the
// divider and grip take the palette's border colour.
enum class ShellColour { Surface, CardFill, CardBorder, Divider, Grip };

inline constexpr uint32_t kShellSurfaceRgb = 0xF5F5F5;
inline constexpr uint32_t kShellDividerRgb = 0xE2E2E2;
inline constexpr uint32_t kShellGripRgb = 0xC4C4C4;

struct ShellPaintStep {
    enum class Kind {
        Fill,       // rect filled with colour
        Card,       // a rounded card: filled with CardFill, outlined with CardBorder, 1 wide
        StepBadge,  // the numbered step badge, active, in font 3
    };
    Kind kind = Kind::Fill;
    Rect rect;
    ShellColour colour = ShellColour::Surface;
    int radius = 0;  // cards
    int number = 0;  // the badge

    bool operator==(const ShellPaintStep&) const = default;
};

// The steps for the shell's state; before the first layout only the surface.
std::vector<ShellPaintStep> PlanShellPaint(const ShellGeometry& shell, const Rect& clientRect);

}  // namespace shell
