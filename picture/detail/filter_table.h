#pragma once

#include <Magick++.h>

namespace picture::detail {

// The interpolation method used when a number is outside 1 to 18.
inline constexpr int kDefaultInterpolation = 5;

// The image library's filter for an interpolation method number (1 to 18); numbers outside
// that range give the filter of kDefaultInterpolation.
MagickCore::FilterTypes FilterForMethod(int method);

}  // namespace picture::detail
