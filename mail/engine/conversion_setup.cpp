#include "mail/engine/conversion_setup.h"

namespace mail {

PageOptions MakePageOptions(const ConversionOptions& options, std::string assetPrefix) {
    PageOptions page;
    page.includeImages = options.includeImages;
    page.assetPrefix = std::move(assetPrefix);
    return page;
}

}  // namespace mail
