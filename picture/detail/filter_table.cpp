#include "picture/detail/filter_table.h"

#include <array>

namespace picture::detail {
namespace {

// Indexed by method number - 1.
constexpr std::array<MagickCore::FilterTypes, 18> kFilters = {
    MagickCore::PointFilter,      // 1 nearest neighbour
    MagickCore::TriangleFilter,   // 2 bilinear
    MagickCore::SplineFilter,     // 3 B-spline
    MagickCore::CubicFilter,      // 4 bicubic
    MagickCore::CatromFilter,     // 5 second bicubic (Catmull-Rom kernel, a = -0.5)
    MagickCore::LanczosFilter,    // 6 Lanczos
    MagickCore::BoxFilter,        // 7 box
    MagickCore::HermiteFilter,    // 8 Hermite
    MagickCore::HammingFilter,    // 9 Hamming
    MagickCore::SincFilter,       // 10 sinc
    MagickCore::BlackmanFilter,   // 11 Blackman
    MagickCore::JincFilter,       // 12 Bessel
    MagickCore::GaussianFilter,   // 13 Gaussian
    MagickCore::QuadraticFilter,  // 14 quadratic
    MagickCore::MitchellFilter,   // 15 Mitchell
    MagickCore::CatromFilter,     // 16 Catmull-Rom
    MagickCore::HanningFilter,    // 17 Hanning
    MagickCore::ParzenFilter,     // 18 power (a cubic B-spline-like window)
};

}  // namespace

MagickCore::FilterTypes FilterForMethod(int method) {
    if (method < 1 || method > static_cast<int>(kFilters.size())) method = kDefaultInterpolation;
    return kFilters[static_cast<size_t>(method - 1)];
}

}  // namespace picture::detail
