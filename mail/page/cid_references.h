#pragma once

#include <string>
#include <string_view>

#include "mail/text/sanitizer_attributes.h"

namespace mail {

// The HTML with every "cid:" reference to a Content-ID of the map replaced by the map's address.
// A reference is matched as the attachment list matches it: "cid:" and the Content-ID without
// regard to ASCII case, as a whole token (followed by the end of the text or a byte that ends a
// reference), the longest matching Content-ID first and, among those equal but for case, the
// one written alike. So "cid:ab" is never taken for Content-ID "a" followed by "b". References
// to Content-IDs outside the map stay as they are, and nothing else in the text changes.
std::string ReplaceCidReferences(std::string_view html, const ContentIdMap& contentIds);

}  // namespace mail
