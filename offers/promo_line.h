#pragma once

// A promotion as the maker's site serves it: one line "id|text|caption|picture|link".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace offers {

struct PromoLine {
    int32_t id = 0;          // leading digits of the first field; 0 when there are none
    std::string text;        // HTML; empty when the field is missing
    std::string buttonText;  // empty when the field is missing
    std::string imageUrl;
    std::string link;  // may be missing
};

// The line's fields. A run of "|" separates like one, so an empty field moves the fields after it
// up by one. nullopt for an empty line, one of 10,000 characters or more, one without "|" or
// with fewer than four fields.
std::optional<PromoLine> ParsePromoLine(std::string_view line);

// The picture file's extension with its dot (".png"), taken from the last segment of the
// address's path and kept only when it is png, jpg, jpeg, gif or bmp (any case; given back in
// lower case); empty for anything else, an address that is not https included.
std::string PromoPictureExtension(std::string_view imageUrl);

}  // namespace offers
