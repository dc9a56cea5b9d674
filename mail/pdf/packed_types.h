#pragma once

#include <string_view>

namespace mail {

// True when an attachment's data is already compressed (archives, common pictures, audio and
// video, PDF, office documents), judged by its media type and then by its file name's extension.
// Such data is embedded as it is instead of being compressed again.
bool IsPackedType(std::string_view mediaType, std::string_view fileName);

}  // namespace mail
