#pragma once

// Pure arithmetic of the DPI rule: every length of the own controls is designed at 96 DPI and
// converted with these functions at the DPI of the window it lives in.

namespace ui {

inline constexpr int kDesignDpi = 96;

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const long long product = static_cast<long long>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const long long absProduct = product < 0 ? -product : product;
    const long long absDivisor = c < 0 ? -static_cast<long long>(c) : c;
    const long long quotient = (absProduct + absDivisor / 2) / absDivisor;
    return static_cast<int>(negative ? -quotient : quotient);
}

// n design pixels at the given DPI; a DPI of 0 or less counts as 96.
constexpr int ScaleForDpi(int n, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    return MulDiv(n, dpi, kDesignDpi);
}

// The character height in pixels of a font of `points` points at `dpi`, as a negative value
// (the sign says "character height", not "cell height").
constexpr int FontHeightForDpi(int points, int dpi) { return -MulDiv(points, dpi, 72); }

// The height of one text row of the own controls at `dpi`.
constexpr int RowHeightForDpi(int dpi) {
    if (dpi < 1) dpi = kDesignDpi;
    return MulDiv(5, dpi, 96) + MulDiv(9, dpi, 72);
}

}  // namespace ui
