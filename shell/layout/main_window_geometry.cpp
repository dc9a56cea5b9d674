#include "shell/layout/main_window_geometry.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace shell {

namespace {

int S(int n, int dpi) { return ui::ScaleForDpi(n, dpi); }

// The square glyph-only button and the floor of every tool button.
int SquareButton(int dpi) { return S(34, dpi); }

}  // namespace

ToolRowSegments MeasureToolRow(const ToolRowInput& input, int dpi, bool compact) {
    ToolRowSegments segments{};
    segments[kTitleSegment] = {
        input.hasTitleKey, input.hasTitleKey ? std::min(input.titleWantedWidth, S(260, dpi)) : 0,
        S(16, dpi)};
    for (int i = 0; i < 4; ++i) {
        const int segment = kAddFilesSegment + i;
        int width = std::max(input.buttonWidths[i], SquareButton(dpi));
        if (compact && segment != kAddFilesSegment) width = std::min(width, SquareButton(dpi));
        const int gap = segment == kClearSegment ? S(16, dpi) : S(8, dpi);
        if (input.toolButtonsHidden) {
            segments[segment] = {false, 0, gap};
        } else {
            segments[segment] = {true, width, gap};
        }
    }
    return segments;
}

int ToolRowWidth(const ToolRowSegments& segments) {
    int width = 0;
    int lastGap = 0;
    for (const ToolRowSegmentSize& segment : segments) {
        if (!segment.present) continue;
        width += segment.width + segment.gapAfter;
        lastGap = segment.gapAfter;
    }
    return width - lastGap;
}

ToolRowPlacement PlaceToolRow(const Rect& listHeader, const ToolRowInput& input,
                              int titlePreferredHeight, int dpi) {
    const Rect row = NonInverted({listHeader.left + S(16, dpi), listHeader.top,
                                  listHeader.right - S(16, dpi), listHeader.bottom});
    const int centre = row.top + row.Height() / 2;

    const ToolRowSegments full = MeasureToolRow(input, dpi, false);
    const bool removeOrClear = full[kRemoveSegment].present || full[kClearSegment].present;
    const int allowance = removeOrClear ? 2 * S(14, dpi) - 2 * S(4, dpi) : 0;
    const bool compact = row.Width() < ToolRowWidth(full) - allowance;

    ToolRowPlacement out;
    out.compactLevel = compact ? 1 : 0;
    const ToolRowSegments segments = compact ? MeasureToolRow(input, dpi, true) : full;
    int x = row.left;
    for (int i = 0; i < kToolSegmentCount; ++i) {
        if (!segments[i].present) continue;
        const int left = std::min(x, row.right);
        out.segments[i] =
            NonInverted({left, row.top, std::min(x + segments[i].width, row.right), row.bottom});
        x += segments[i].width + segments[i].gapAfter;
    }

    if (segments[kTitleSegment].present) {
        const int wanted = titlePreferredHeight + S(2, dpi);
        const int height = row.Height() >= wanted ? wanted : row.Height();
        const Rect& segment = out.segments[kTitleSegment];
        const int top = centre - height / 2;
        out.titleBlock = {segment.left, top, segment.right, top + height};
    }
    const int buttonHeight = SquareButton(dpi);
    for (int i = 0; i < 4; ++i) {
        const Rect& segment = out.segments[kAddFilesSegment + i];
        if (!segments[kAddFilesSegment + i].present) continue;
        const int top = centre - buttonHeight / 2;
        out.buttons[i] = {segment.left, top, segment.right, top + buttonHeight};
    }
    return out;
}

bool TitleBlockNeedsRelayout(int currentWidth, int wantedWidth, int dpi) {
    return currentWidth < wantedWidth && currentWidth < S(260, dpi);
}

BottomBarPlacement PlaceBottomBar(const Rect& a, const Rect& actionButton,
                                  const BottomBarInput& input, int dpi) {
    const int rowHeight = SquareButton(dpi);
    const int gap = S(8, dpi);
    BottomBarPlacement out;
    out.badge = {a.left, a.top - 1, a.left + S(22, dpi), a.top - 1 + S(22, dpi)};

    const int labelLeft = a.left + S(22, dpi) + S(8, dpi);
    out.label =
        NonInverted({labelLeft, a.top, labelLeft + std::min(input.labelWidth, a.right - labelLeft),
                     a.top + S(20, dpi)});

    const int secondRow = a.top + S(28, dpi);
    out.browse = NonInverted({a.right - rowHeight, secondRow, a.right, secondRow + rowHeight});
    const int boxHeight = input.destinationBoxHeight > 0 ? input.destinationBoxHeight : S(24, dpi);
    const int boxTop = secondRow + (rowHeight - boxHeight) / 2;
    out.destinationBox =
        NonInverted({a.left, boxTop, a.right - rowHeight - gap, boxTop + boxHeight});

    const int thirdRow = secondRow + gap + rowHeight;
    if (input.showSwitch) {
        out.structureSwitch =
            NonInverted({a.left, thirdRow, a.left + std::min(input.switchSize.width, a.Width()),
                         thirdRow + std::min(input.switchSize.height, S(24, dpi))});
    }

    out.start = actionButton;
    const int optionsTop = actionButton.bottom + S(10, dpi);
    const int optionsHeight = S(28, dpi);
    out.options = {actionButton.left, optionsTop, actionButton.left + input.optionsWidth,
                   optionsTop + optionsHeight};
    if (input.promotion) {
        const int top = optionsTop + (optionsHeight - input.promotion->height) / 2;
        out.promotion = NonInverted({actionButton.right - input.promotion->width, top,
                                     actionButton.right, top + input.promotion->height});
    }
    return out;
}

StatusAreaPlacement PlaceStatusArea(const Rect& area, int dpi) {
    const int middle = area.left + area.Width() / 2;
    const int height = std::min(S(14, dpi), area.Height());
    const int top = area.top + (area.Height() - height) / 2;
    return {NonInverted({area.left, area.top, middle - S(8, dpi), area.bottom}),
            NonInverted({middle, top, area.right, top + height})};
}

int MeasuredLabelWidth(int textWidth, int dpi) { return std::max(textWidth, S(40, dpi)); }

ShellMeasures MakeShellMeasures(int settingsHeight, int compactRowWidth, int storedPreviewHeight,
                                bool listEmpty, bool noHtmlPreview, int dpi) {
    ShellMeasures measures;
    measures.optionsHeight = settingsHeight;
    measures.headerMinWidth = compactRowWidth;
    measures.previewHeight = storedPreviewHeight > 0 ? S(storedPreviewHeight, dpi) : 0;
    measures.previewHidden = listEmpty;
    measures.previewUnavailable = noHtmlPreview;
    return measures;
}

int DraggedPreviewHeight(const Rect& splitter, const Rect& preview, int pressOffset, int mouseY) {
    return std::max(1, splitter.top + pressOffset + preview.bottom - splitter.bottom - mouseY);
}

int StoredPreviewHeight(int height, int dpi) {
    if (dpi <= 0) dpi = ui::kDesignDpi;
    return std::max(1, ui::MulDiv(height, ui::kDesignDpi, dpi));
}

Rect FitWindowRect(const Rect& window, const Size& minimum, std::optional<Size> preferred,
                   const Rect& workArea, bool initial, bool keepHeight) {
    const Size wanted = preferred.value_or(minimum);
    int width = std::max(window.Width(), wanted.width);
    int height = std::max(window.Height(), wanted.height);
    if (!initial) {
        width = std::min(width, std::max(window.Width(), workArea.right - window.left));
        height = std::min(height, std::max(window.Height(), workArea.bottom - window.top));
        if (keepHeight) height = window.Height();
        return {window.left, window.top, window.left + width, window.top + height};
    }
    width = std::min(width, workArea.Width());
    height = std::min(height, workArea.Height());
    int left = window.left;
    int top = window.top;
    if (left >= workArea.left && left < workArea.right && left + width > workArea.right) {
        left = workArea.right - width;
    }
    if (top >= workArea.top && top < workArea.bottom && top + height > workArea.bottom) {
        top = workArea.bottom - height;
    }
    return {left, top, left + width, top + height};
}

Size MinimumSurfaceSize(const Size& minimum, const Size& workArea, const Size& around) {
    return {std::clamp(workArea.width - around.width, 0, minimum.width),
            std::clamp(workArea.height - around.height, 0, minimum.height)};
}

}  // namespace shell
