/*
 * Turns a picture's size and the sizing options into a plan of steps, using arithmetic alone; no
 * pixels are touched. PlanConversionGeometry gets the target sides from TargetSidesFor, lets
 * NewSize turn them into a real size, and then plans either a centred crop or the canvas, but not
 * both. After each planned step, plan.result holds the size the picture will have by then, and the
 * next step starts from it. A step that isn't needed stays unset in the plan.
 */
#include "picture/conversion_geometry.h"

#include <algorithm>
#include <utility>

namespace picture {
namespace {

struct TargetSides {
    float width = 0;
    float height = 0;
};

TargetSides TargetSidesFor(int pw, int ph, const GeometryOptions& options) {
    const int w = std::max(options.width, 0);
    const int h = std::max(options.height, 0);
    TargetSides target;
    if (w == 0 && h == 0) {
        target = {0, static_cast<float>(ph)};
    } else if (w == 0) {
        target = {static_cast<float>(options.aspect ? h : pw), static_cast<float>(h)};
    } else if (h == 0) {
        target = {static_cast<float>(w), static_cast<float>(options.aspect ? w : ph)};
    } else {
        target = {static_cast<float>(w), static_cast<float>(h)};
    }
    // Turns the target box to the picture's orientation: a 600x800 picture with a 1024x768 target
    // gets 768x1024. A square picture or a square target is left alone.
    if (options.switchSides &&
        ((ph > pw && target.width > target.height) || (pw > ph && target.height > target.width))) {
        std::swap(target.width, target.height);
    }
    return target;
}

PictureSize NewSize(int pw, int ph, TargetSides target, const GeometryOptions& options,
                    bool smartCrop) {
    const float fw = static_cast<float>(pw);
    const float fh = static_cast<float>(ph);
    // The larger of the two scale factors wins, so neither side falls short of the box. For
    // 4000x3000 and a 1000x1000 target, 1000/3000 beats 1000/4000 and gives 1333x1000.
    if (smartCrop) {
        // Cover the target box.
        if (target.height / fh > target.width / fw) {
            return {static_cast<int>(fw * target.height / fh), static_cast<int>(target.height)};
        }
        return {static_cast<int>(target.width), static_cast<int>(fh * target.width / fw)};
    }
    if (options.heightPriority) {
        const float width = options.aspect ? fw * target.height / fh : target.width;
        return {static_cast<int>(width), static_cast<int>(target.height)};
    }
    const float height = options.aspect ? fh * target.width / fw : target.height;
    return {static_cast<int>(target.width), static_cast<int>(height)};
}

void PlanCanvas(PictureSize current, const GeometryOptions& options, GeometryPlan& plan) {
    const int cw = options.canvasWidth;
    const int ch = options.canvasHeight;
    int dx = (cw - current.width) / 2;
    int dy = (ch - current.height) / 2;
    // Halving truncates towards zero, so a picture one pixel too large also gives 0; the test must
    // therefore include 0.
    if (dx <= 0 || dy <= 0) {
        // Fit inside the canvas keeping the proportions, then centre on it.
        PictureSize fit;
        const double w = current.width;
        const double h = current.height;
        // The side that overshoots the most decides: 2000x1000 on an 800x800 canvas becomes
        // 800x400, with margins of 0 and 200.
        if (h / ch > w / cw) {
            fit = {static_cast<int>(ch * w / h), ch};
        } else {
            fit = {cw, static_cast<int>(cw * h / w)};
        }
        // A very thin picture can truncate to a side of 0; it then keeps its size.
        if (fit.width > 0 && fit.height > 0 && !(fit == current)) {
            plan.canvasFit = fit;
            current = fit;
        }
        dx = std::max(0, (cw - current.width) / 2);
        dy = std::max(0, (ch - current.height) / 2);
    }
    plan.marginX = dx;
    plan.marginY = dy;
    plan.result = {current.width + 2 * dx, current.height + 2 * dy};
}

}  // namespace

GeometryPlan PlanConversionGeometry(int pw, int ph, const GeometryOptions& options) {
    GeometryPlan plan;
    plan.result = {pw, ph};
    if (pw <= 0 || ph <= 0) return plan;
    const TargetSides target = TargetSidesFor(pw, ph, options);
    const bool smartCrop = options.smartCrop && target.width > 0 && target.height > 0;
    const PictureSize size = NewSize(pw, ph, target, options, smartCrop);

    // One side reaching the old length is enough to drop the resampling, even if the other would
    // shrink.
    const bool keptBecauseNotSmaller =
        options.notSmaller && (size.width >= pw || size.height >= ph);
    const bool sameSize = size.width == pw && size.height == ph;
    if (!keptBecauseNotSmaller && !sameSize && size.width > 0 && size.height > 0) {
        plan.resample = size;
        plan.result = size;
    }

    if (smartCrop) {
        // Centred on what the picture is now, resampled or not.
        const PictureSize current = plan.result;
        // The same amount comes off both sides: 1333 wide for a target of 1000 gives 166 and a
        // result of 1001.
        const int left = std::max(0, static_cast<int>((current.width - target.width) * 0.5f));
        const int top = std::max(0, static_cast<int>((current.height - target.height) * 0.5f));
        if (left > 0 || top > 0) {
            plan.crop = PictureRect{left, top, current.width - left, current.height - top};
            plan.result = {current.width - 2 * left, current.height - 2 * top};
        }
        return plan;
    }
    if (options.canvasWidth > 0 && options.canvasHeight > 0) PlanCanvas(plan.result, options, plan);
    return plan;
}

}  // namespace picture
