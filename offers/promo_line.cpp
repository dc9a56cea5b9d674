#include "offers/promo_line.h"

#include <array>
#include <limits>
#include <vector>

#include "offers/percent_encoding.h"
#include "platform/url_parts.h"

namespace offers {
namespace {

constexpr size_t kMaxLineCharacters = 9999;
constexpr std::array<std::string_view, 5> kPictureExtensions = {"png", "jpg", "jpeg", "gif", "bmp"};

size_t CountCharacters(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

int32_t LeadingNumber(std::string_view field) {
    int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<PromoLine> ParsePromoLine(std::string_view line) {
    if (line.empty() || CountCharacters(line) > kMaxLineCharacters ||
        line.find('|') == std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find('|', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 4) return std::nullopt;
    PromoLine promo;
    promo.id = LeadingNumber(fields[0]);
    promo.text = fields[1];
    promo.buttonText = fields[2];
    promo.imageUrl = fields[3];
    if (fields.size() > 4) promo.link = fields[4];
    return promo;
}

std::string PromoPictureExtension(std::string_view imageUrl) {
    const std::optional<platform::UrlParts> url = platform::ParseUrl(imageUrl);
    if (!url || url->scheme != "https") return {};
    // The last segment of the decoded path: an escaped "/" splits too.
    const std::string path = PercentDecode(url->path);
    const std::string name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (std::string_view allowed : kPictureExtensions) {
        if (extension == allowed) return "." + extension;
    }
    return {};
}

}  // namespace offers
