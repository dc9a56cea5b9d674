/*
 * Splits the attribute text of a tag into names and optional values and decides for each whether
 * to drop it, rewrite it or write it back. FilterAttributes does the splitting, FilterAttribute
 * picks the rule by lower-cased name, and AppendAttribute writes what is kept. Navigation links
 * are tested by scheme, while values that load a resource go through RewriteImageSource, which
 * consults the InlineImages index built beforehand from the content id map. Style values pass
 * through the CSS functions, and other values are screened for a few patterns.
 */
#include "mail/text/sanitizer_attributes.h"

#include "mail/text/markup_escape.h"

#include <optional>

#include "mail/text/html_entities.h"
#include "mail/text/sanitizer_css.h"
#include "mail/text/sanitizer_screening.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// Names are written back unescaped, so an attribute whose name holds any other character is
// dropped by FilterAttributes.
bool IsAttributeNameChar(char c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == ':' || c == '_';
}

std::string_view TrimLeadingSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    return text.substr(i);
}

// Unicode white space that some browsers skipped in front of a URL scheme, in UTF-8: U+00A0,
// U+1680, U+180E, U+2000-U+200B, U+2028, U+2029, U+205F, U+3000, U+FEFF.
size_t UnicodeSpaceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
    unsigned char a = byte(i), b = byte(i + 1), c = byte(i + 2);
    if (a == 0xC2 && b == 0xA0) return 2;
    if (a == 0xE1 && ((b == 0x9A && c == 0x80) || (b == 0xA0 && c == 0x8E))) return 3;
    if (a == 0xE2 && b == 0x80 && (c <= 0x8B || c == 0xA8 || c == 0xA9)) return 3;
    if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;
    if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;
    if (a == 0xEF && b == 0xBB && c == 0xBF) return 3;
    return 0;
}

// Removes these characters anywhere in the text, not just at the front; bytes that start none of
// them are copied one at a time, so other UTF-8 sequences stay intact.
std::string WithoutUnicodeSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t length = UnicodeSpaceLength(text, i)) {
            i += length;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// The scheme a browser's URL parser finds in a link after decoding its character references:
// leading control characters and spaces (and, to be safe, Unicode white space) are skipped, tabs
// and line breaks ignored anywhere. Empty for a relative link.
std::string LinkScheme(std::string_view value) {
    // Decoding has to come before the stripping below: in "java&#10;script:" the reference first
    // becomes a line feed, which is then removed, leaving the scheme "javascript".
    std::string decoded = DecodeCharacterReferences(value, ReferenceContext::kAttribute);
    std::string url;
    for (char c : decoded) {
        if (c != '\t' && c != '\n' && c != '\r') url.push_back(c);
    }
    size_t i = 0;
    while (i < url.size()) {
        if (static_cast<unsigned char>(url[i]) <= 0x20) {
            ++i;
        } else if (size_t length = UnicodeSpaceLength(url, i)) {
            i += length;
        } else {
            break;
        }
    }
    if (i == url.size() || !IsAsciiAlpha(url[i])) return {};
    size_t end = i + 1;
    while (end < url.size() &&
           (IsAsciiAlnum(url[end]) || url[end] == '+' || url[end] == '-' || url[end] == '.')) {
        ++end;
    }
    // A scheme needs a colon right after its name; "docs/a:b" stops at the "/" and so counts as
    // relative.
    if (end == url.size() || url[end] != ':') return {};
    return ToLowerAscii(std::string_view(url).substr(i, end - i));
}

// Two tests must both pass: the normalised text may not start with a blocked scheme, and the
// parsed scheme must be on the short list or absent. "ftp:" is refused by the second test alone.
bool IsSafeLink(std::string_view value) {
    std::string screened = WithoutUnicodeSpaces(NormalizeForScreening(value));
    for (std::string_view blocked : {"javascript:", "vbscript:", "data:"}) {
        if (screened.starts_with(blocked)) return false;
    }
    std::string scheme = LinkScheme(value);
    return scheme.empty() || IsOneOf(scheme, {"http", "https", "mailto", "cid"});
}

// A data:image URL of a raster format that the page may show as written: nothing in it that a
// browser would decode or that the attribute would have to escape.
bool IsRasterDataImage(std::string_view value) {
    if (!StartsWithNoCase(value, "data:image/")) return false;
    if (value.find_first_of("&<>\"\\") != std::string_view::npos) return false;
    // 11 is the length of "data:image/", so "data:image/png;base64,..." leaves "png" as the type
    // before the ";". A type such as "svg+xml" is not listed and is refused.
    std::string_view rest = value.substr(11);
    size_t end = rest.find_first_of(";,");
    if (end == std::string_view::npos) return false;
    std::string type = ToLowerAscii(rest.substr(0, end));
    return IsOneOf(type, {"png", "apng", "gif", "jpeg", "jpg", "pjpeg", "webp", "bmp", "avif",
                          "x-icon", "vnd.microsoft.icon"});
}

void AppendAttribute(std::string& out, std::string_view name,
                     std::optional<std::string_view> value) {
    out.push_back(' ');
    out.append(name);
    // No value and an empty value differ: the first is written as the bare name, the second as
    // name="".
    if (!value) return;
    out += "=\"";
    // References in the value stay as written; quotes and angle brackets never stand raw.
    AppendMarkupEscaped(out, *value, kEscapeQuote | kEscapeAngles);
    out.push_back('"');
}

// The first rule that matches the name decides, and returning without a call to AppendAttribute
// drops the attribute. Rules compare the lower-cased name, but the name is written in its original
// case.
void FilterAttribute(std::string& out, std::string_view tagName, std::string_view name,
                     std::optional<std::string_view> value, const InlineImages& images) {
    std::string lower = ToLowerAscii(name);
    if (lower.starts_with("on") || IsOneOf(lower, {"srcset", "ping", "formaction", "action"})) {
        return;
    }
    // The size test asks for a prefix before ":href", as in "xlink:href".
    bool link = lower == "href" || (lower.size() > 5 && lower.ends_with(":href"));
    // On these two tags the value is a place to go to, so it is kept or dropped unchanged. On
    // other tags a link falls through to the next rule and is treated as a resource to load.
    if (link && (tagName == "a" || tagName == "area")) {
        if (!value || IsSafeLink(*value)) AppendAttribute(out, name, value);
        return;
    }
    if (link || IsOneOf(lower, {"src", "background", "poster", "lowsrc", "dynsrc", "data",
                                "codebase", "classid"})) {
        // A missing value is treated as empty, which yields the blank image, so these attributes
        // are written with a value in every case.
        AppendAttribute(out, name, RewriteImageSource(value.value_or(""), images));
        return;
    }
    if (lower == "style") {
        if (!value) {
            AppendAttribute(out, name, value);
            return;
        }
        // Rewriting first saves the rest of the style: "color:red;background:url(x)" is kept as
        // "color:red;background:none". Only when the rewritten text still matches is the whole
        // attribute dropped.
        std::string css = NeutralizeCss(*value);
        if (!IsUnsafeCss(css, ReferenceContext::kAttribute)) AppendAttribute(out, name, css);
        return;
    }
    // SVG presentation attributes (fill, filter, mask, ...) load what url() names. Decoding
    // and compacting only remove bytes, so a value without ":", "(", "&" or "\\" holds none of
    // the patterns.
    if (value && value->find_first_of(":(&\\") != std::string_view::npos &&
        ScreeningFormContains(*value, ReferenceContext::kAttribute,
                              {"javascript:", "vbscript:", "url(", "image-set("})) {
        return;
    }
    AppendAttribute(out, name, value);
}

}  // namespace

InlineImages::InlineImages(const ContentIdMap& contentIds) {
    for (const auto& [contentId, url] : contentIds) {
        // The key is a view of the map's own string, whereas the lower-case index owns its keys
        // because the folded strings are temporaries.
        byId_.emplace(contentId, &url);
        // try_emplace keeps the earlier entry, so with ids "A@x" and "a@x" the folded id leads to
        // the URL of "A@x".
        byLowerCaseId_.try_emplace(ToLowerAscii(contentId), &url);
        // Empty URLs stay out, or an empty attribute value would count as an inline image.
        if (!url.empty()) urls_.insert(url);
    }
}

const std::string* InlineImages::UrlOfContentId(std::string_view id) const {
    if (!id.empty() && id.front() == '<') id.remove_prefix(1);
    if (!id.empty() && id.back() == '>') id.remove_suffix(1);
    // The exact id is tried first, so ids that differ only in case can still be told apart.
    if (auto exact = byId_.find(id); exact != byId_.end()) return exact->second;
    auto folded = byLowerCaseId_.find(ToLowerAscii(id));
    return folded == byLowerCaseId_.end() ? nullptr : folded->second;
}

bool InlineImages::IsImageUrl(std::string_view url) const { return urls_.count(url) != 0; }

std::string FilterAttributes(std::string_view tagName, std::string_view attributes,
                             const InlineImages& images) {
    std::string out;
    size_t i = 0;
    const size_t n = attributes.size();
    while (true) {
        while (i < n && (IsAsciiSpace(attributes[i]) || attributes[i] == '/')) ++i;
        if (i == n) break;
        size_t nameStart = i;
        while (i < n && !IsAsciiSpace(attributes[i]) && attributes[i] != '=' &&
               attributes[i] != '/') {
            ++i;
        }
        std::string_view name = attributes.substr(nameStart, i - nameStart);
        while (i < n && IsAsciiSpace(attributes[i])) ++i;
        // Stays unset unless an "=" follows the name: "src = 'a.png' hidden" yields src with the
        // value "a.png" and hidden without one.
        std::optional<std::string_view> value;
        if (i < n && attributes[i] == '=') {
            ++i;
            while (i < n && IsAsciiSpace(attributes[i])) ++i;
            if (i < n && (attributes[i] == '"' || attributes[i] == '\'')) {
                char quote = attributes[i++];
                size_t close = attributes.find(quote, i);
                // With no closing quote the rest of the text becomes the value and the loop ends.
                if (close == std::string_view::npos) close = n;
                value = attributes.substr(i, close - i);
                i = close == n ? n : close + 1;
            } else {
                // An unquoted value ends only at white space, so a "/" belongs to it and
                // "href=a/b" keeps "a/b".
                size_t start = i;
                while (i < n && !IsAsciiSpace(attributes[i])) ++i;
                value = attributes.substr(start, i - start);
            }
        }
        if (name.empty()) {
            if (i < n) ++i;
            continue;
        }
        // Checked after the value has been consumed, so dropping a badly named attribute leaves
        // the scan at the start of the next one.
        bool validName = true;
        for (char c : name) validName = validName && IsAttributeNameChar(c);
        if (validName) FilterAttribute(out, tagName, name, value, images);
    }
    return out;
}

std::string RewriteImageSource(std::string_view value, const InlineImages& images) {
    std::string_view written = TrimLeadingSpace(value);
    std::string decoded = DecodeCharacterReferences(written, ReferenceContext::kAttribute);
    // Trimmed a second time because decoding can produce new leading white space, for example from
    // "&#32;". The view points into decoded, so results are returned as copies.
    std::string_view url = TrimLeadingSpace(decoded);
    if (StartsWithNoCase(url, "cid:")) {
        // 4 is the length of "cid:"; "cid:logo@x" looks up "logo@x", and an unknown id gives the
        // blank image.
        const std::string* inlineUrl = images.UrlOfContentId(url.substr(4));
        return inlineUrl != nullptr ? *inlineUrl : std::string(kBlankImage);
    }
    // The URL of an inline image as the map gives it, so a page sanitised once comes through
    // again.
    if (images.IsImageUrl(written)) return std::string(written);
    // Catches a map URL containing "&" that the page writes as "&amp;", which matches only once
    // decoded.
    if (images.IsImageUrl(url)) return std::string(url);
    if (IsRasterDataImage(written)) return std::string(written);
    return std::string(kBlankImage);
}

}  // namespace mail
