#pragma once

#include <cstdint>
#include <string>

#include "mail/engine/engine.h"
#include "mail/page/page_options.h"

namespace mail {

// The output formats of ConversionOptions::format; any other value means PDF.
inline constexpr uint32_t kFormatPdf = 0;
inline constexpr uint32_t kFormatHtml = 1;
inline constexpr uint32_t kFormatText = 2;

// Page options for one message of a conversion: inline images as the options say, the given
// asset name prefix, and everything else at its default (names only, no link context, no
// staging, no sanitising).
PageOptions MakePageOptions(const ConversionOptions& options, std::string assetPrefix);

}  // namespace mail
