#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mail {

// Content id of an inline part (without angle brackets) -> relative URL of the file holding it.
using ContentIdMap = std::map<std::string, std::string>;

// A 1 by 1 transparent GIF, written in place of every image the page must not load.
inline constexpr std::string_view kBlankImage =
    "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// The attributes of a kept tag, filtered and rewritten: for each kept attribute, in input order,
// a space, the name as written and, when it has a value, ="value" with the double quote, "<" and
// ">" written as character references. tagName is lower-case; attributes is the text between
// the tag name and the closing ">".
std::string FilterAttributes(std::string_view tagName, std::string_view attributes,
                             const ContentIdMap& contentIds);

// The URL to write in place of an image-like attribute value: the file of an inline image for a
// cid: reference found in the map (or a URL of the map itself), a raster data:image URL as
// written, and the blank image for anything else.
std::string RewriteImageSource(std::string_view value, const ContentIdMap& contentIds);

}  // namespace mail
