#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace mail {

// Content id of an inline part (without angle brackets) -> relative URL of the file holding it.
using ContentIdMap = std::map<std::string, std::string>;

// A 1 by 1 transparent GIF, written in place of every image the page must not load.
inline constexpr std::string_view kBlankImage =
    "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// The inline images of one page, indexed once for the lookups of a whole sanitiser pass. Holds
// pointers into the map, which must outlive it and stay unchanged.
class InlineImages {
public:
    explicit InlineImages(const ContentIdMap& contentIds);

    // The URL for a content id (angle brackets around it are ignored): the entry of exactly that
    // id, else the first entry in map order whose id differs only in ASCII case; null when none.
    const std::string* UrlOfContentId(std::string_view id) const;
    // True when the text is the non-empty URL of one of the images.
    bool IsImageUrl(std::string_view url) const;

private:
    std::unordered_map<std::string_view, const std::string*> byId_;
    std::unordered_map<std::string, const std::string*> byLowerCaseId_;
    std::unordered_set<std::string_view> urls_;
};

// The attributes of a kept tag, filtered and rewritten: for each kept attribute, in input order,
// a space, the name as written and, when it has a value, ="value" with the double quote, "<" and
// ">" written as character references. tagName is lower-case; attributes is the text between
// the tag name and the closing ">".
std::string FilterAttributes(std::string_view tagName, std::string_view attributes,
                             const InlineImages& images);

// The URL to write in place of an image-like attribute value: the file of an inline image for a
// cid: reference found in the map (or a URL of the map itself), a raster data:image URL as
// written, and the blank image for anything else.
std::string RewriteImageSource(std::string_view value, const InlineImages& images);

}  // namespace mail
