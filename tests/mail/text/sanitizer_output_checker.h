/*
 * Reads a page once from left to right and returns a list of problems, empty when nothing was
 * found. Start tags are split into attributes, and then the element name and each attribute are
 * checked against fixed lists. Values are decoded and stripped of white space before they are
 * searched, so that disguised spellings match too. Style sheets and text areas are skipped as raw
 * text after their content has been checked. The judgement is stricter than a browser's: comments
 * and stray '<' are reported as well. Only the map of inline images is taken from outside, to know
 * which asset paths may be loaded.
 */
#pragma once

// Judges sanitised HTML by what a browser would do with it. The page is read the way an HTML5
// tokenizer reads it (independently of the sanitiser's own walk), and every element, attribute
// and style sheet that could run script or load something remote is reported.

#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "mail/text/html_entities.h"
#include "mail/text/sanitizer_attributes.h"

namespace sanitizer_checks {

// The vertical tab is missing on purpose: std::isspace accepts it, but HTML does not treat it as
// white space.
inline bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

inline bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Changes ASCII letters only and keeps the length, so an offset in the result is also valid in the
// original; RawTextEnd depends on that.
inline std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

inline bool IsAnyOf(std::string_view text, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (text == name) return true;
    }
    return false;
}

// Lower case, without any byte up to 0x20.
inline std::string Squeezed(std::string_view text) {
    std::string out;
    for (char c : Lower(text)) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be dropped.
        if (static_cast<unsigned char>(c) > 0x20) out.push_back(c);
    }
    return out;
}

// Without the Unicode white space that some browsers skip before a URL scheme.
inline std::string WithoutUnicodeSpaces(std::string_view text) {
    std::string out(text);
    for (std::string_view space :
         {"\xC2\xA0",     "\xE1\x9A\x80", "\xE1\xA0\x8E", "\xE2\x80\x80", "\xE2\x80\x81",
          "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
          "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\x8B",
          "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"}) {
        // The search resumes at the same index, because erasing moves the following bytes there.
        for (size_t at = out.find(space); at != std::string::npos; at = out.find(space, at)) {
            out.erase(at, space.size());
        }
    }
    return out;
}

// CSS as a CSS parser sees its characters: escapes decoded (non-ASCII as "?").
inline std::string CssCharacters(std::string_view css) {
    std::string out;
    for (size_t i = 0; i < css.size(); ++i) {
        // A backslash at the very end escapes nothing and is copied.
        if (css[i] != '\\' || i + 1 == css.size()) {
            out.push_back(css[i]);
            continue;
        }
        size_t j = i + 1;
        unsigned value = 0;
        // Gives the digit's value, or -1 for any other character, which ends the escape. At most
        // six digits are taken, as in CSS.
        auto hex = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        while (j < css.size() && j - i <= 6 && hex(css[j]) >= 0) value = value * 16 + hex(css[j++]);
        // With no hex digit after the backslash, the next character stands for itself.
        if (j == i + 1) {
            out.push_back(css[j]);
            i = j;
            continue;
        }
        // In u\72l( the digits 72 give r, and the result is url(. Zero and everything from 128 up
        // become '?', which is enough because the words searched for are ASCII.
        out.push_back(value >= 1 && value < 128 ? static_cast<char>(value) : '?');
        // One white space character after a hex escape belongs to it, so \72 l also reads as rl.
        if (j < css.size() && IsHtmlSpace(css[j])) ++j;
        // Back by one, because the loop's ++i moves on again.
        i = j - 1;
    }
    return out;
}

inline bool CssLoadsOrRuns(std::string_view css) {
    // Escapes are decoded first, so that white space written as an escape is squeezed out too.
    std::string seen = Squeezed(CssCharacters(css));
    // Matches anywhere in the text, so even scroll-behavior counts; a false alarm is accepted
    // here.
    for (std::string_view bad : {"url(", "image-set(", "@import", "expression(", "behavior",
                                 "-moz-binding", "javascript:", "vbscript:"}) {
        if (seen.find(bad) != std::string::npos) return true;
    }
    return false;
}

inline bool IsRasterDataUrl(std::string_view url) {
    std::string lower = Lower(url);
    for (std::string_view type : {"png", "gif", "jpeg", "jpg", "webp", "bmp", "avif"}) {
        std::string prefix = "data:image/" + std::string(type);
        // The type must be followed by ';' or ',', so a longer type that merely starts with png
        // does not pass. SVG is not in the list, as it can hold script.
        if (lower.starts_with(prefix + ";") || lower.starts_with(prefix + ",")) return true;
    }
    return false;
}

// The scheme of a link as a URL parser finds it, empty for a relative link.
inline std::string UrlScheme(std::string_view decoded) {
    std::string url;
    for (char c : decoded) {
        // URL parsers drop tabs and line breaks anywhere, so a scheme broken over two lines is
        // still one scheme.
        if (c != '\t' && c != '\n' && c != '\r') url.push_back(c);
    }
    size_t i = 0;
    while (i < url.size() && static_cast<unsigned char>(url[i]) <= 0x20) ++i;
    size_t end = i;
    while (end < url.size() &&
           (IsAlpha(url[end]) ||
            (end > i && (std::isdigit(static_cast<unsigned char>(url[end])) || url[end] == '+' ||
                         url[end] == '-' || url[end] == '.')))) {
        ++end;
    }
    // Only a run of scheme characters that ends directly at a colon is a scheme: a/b:c stops at
    // the slash and counts as relative.
    if (end == i || end == url.size() || url[end] != ':') return {};
    return Lower(std::string_view(url).substr(i, end - i));
}

struct Attribute {
    std::string name;   // lower case
    std::string value;  // as written
};

// Check drives the walk: StartTag and EndTag each take the index of a '<' and return the index to
// go on from, while problems gather in problems_.
class OutputChecker {
public:
    explicit OutputChecker(const mail::ContentIdMap& contentIds) : contentIds_(contentIds) {}

    std::vector<std::string> Check(std::string_view html) {
        // Both members are reset, so one checker can judge several pages in turn.
        html_ = html;
        problems_.clear();
        size_t i = 0;
        while (i < html_.size()) {
            if (html_[i] != '<') {
                ++i;
            } else if (i + 1 < html_.size() && IsAlpha(html_[i + 1])) {
                i = StartTag(i);
            } else if (i + 2 < html_.size() && html_[i + 1] == '/' && IsAlpha(html_[i + 2])) {
                i = EndTag(i);
            } else {
                // Text must write '<' as a reference, so any other use is reported; then reading
                // goes on with the next character.
                Report("'<' that starts no tag (comment, declaration or stray)", i);
                ++i;
            }
        }
        return problems_;
    }

private:
    void Report(const std::string& what, size_t at) {
        problems_.push_back(what + " at " + std::to_string(at));
    }

    size_t StartTag(size_t at) {
        size_t i = at + 1;
        size_t nameStart = i;
        while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '/' && html_[i] != '>') {
            ++i;
        }
        std::string name = Lower(html_.substr(nameStart, i - nameStart));
        std::vector<Attribute> attributes;
        // Each round reads one attribute. A slash between attributes is skipped like white space.
        while (true) {
            while (i < html_.size() && (IsHtmlSpace(html_[i]) || html_[i] == '/')) ++i;
            if (i == html_.size()) {
                Report("unterminated tag <" + name, at);
                return i;
            }
            if (html_[i] == '>') break;
            // The first character is taken whatever it is, so a leading '=' becomes part of the
            // name, as in HTML5, and the loop always advances.
            size_t attrStart = i++;
            while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '/' &&
                   html_[i] != '>' && html_[i] != '=') {
                ++i;
            }
            Attribute attribute{Lower(html_.substr(attrStart, i - attrStart)), {}};
            while (i < html_.size() && IsHtmlSpace(html_[i])) ++i;
            if (i < html_.size() && html_[i] == '=') {
                ++i;
                while (i < html_.size() && IsHtmlSpace(html_[i])) ++i;
                if (i < html_.size() && (html_[i] == '"' || html_[i] == '\'')) {
                    char quote = html_[i++];
                    size_t close = html_.find(quote, i);
                    if (close == std::string_view::npos) {
                        Report("unterminated attribute value", at);
                        // The open quote swallows the rest of the page, so nothing is left to
                        // read.
                        return html_.size();
                    }
                    attribute.value = html_.substr(i, close - i);
                    i = close + 1;
                } else {
                    // An unquoted value ends only at white space or '>'. In src=x/onerror=alert(1)
                    // everything after the first '=' is therefore the value of src, and no second
                    // attribute exists.
                    size_t start = i;
                    while (i < html_.size() && !IsHtmlSpace(html_[i]) && html_[i] != '>') ++i;
                    attribute.value = html_.substr(start, i - start);
                }
            }
            // A browser keeps the first of several attributes with the same name, so later ones
            // are not judged.
            bool duplicate = false;
            for (const auto& seen : attributes)
                duplicate = duplicate || seen.name == attribute.name;
            if (!duplicate) attributes.push_back(attribute);
        }
        ++i;
        CheckElement(name, attributes, at);
        // Tags are not recognised inside these two elements; without this jump, their text would
        // be read as markup. RawTextEnd stops at the '<' of the end tag, which Check then reads as
        // usual.
        if (IsAnyOf(name, {"style", "textarea"})) i = RawTextEnd(name, i);
        return i;
    }

    size_t EndTag(size_t at) {
        size_t i = at + 2;
        while (i < html_.size() && html_[i] != '>') {
            if (IsHtmlSpace(html_[i]) || html_[i] == '/') Report("end tag with attributes", at);
            ++i;
        }
        if (i == html_.size()) Report("unterminated end tag", at);
        // One past the '>', or one past the end of the page when there is none; Check's loop stops
        // in either case.
        return i + 1;
    }

    // Where the raw text of a style or textarea element ends; it must hold no markup.
    size_t RawTextEnd(const std::string& name, size_t from) {
        std::string lower = Lower(html_.substr(from));
        size_t i = html_.size();
        for (size_t match = lower.find("</" + name); match != std::string::npos;
             match = lower.find("</" + name, match + 1)) {
            size_t after = match + 2 + name.size();
            // The name must end here, so a "styles" end tag does not close a style element.
            if (after == lower.size() || IsHtmlSpace(lower[after]) || lower[after] == '/' ||
                lower[after] == '>') {
                i = from + match;
                break;
            }
        }
        if (i == html_.size()) Report("unclosed <" + name + ">", from);
        std::string_view content = html_.substr(from, i - from);
        // Inside SVG or MathML a browser parses this content as markup, so a single '<' is already
        // too much.
        if (content.find('<') != std::string_view::npos) {
            Report("markup inside <" + name + "> that SVG or MathML would parse", from);
        }
        // HTML leaves character references in a style sheet undecoded, while SVG decodes them, so
        // both readings are checked.
        if (name == "style" &&
            (CssLoadsOrRuns(content) || CssLoadsOrRuns(mail::DecodeCharacterReferences(content)))) {
            Report("active or loading style sheet", from);
        }
        return i;
    }

    void CheckElement(const std::string& name, const std::vector<Attribute>& attributes,
                      size_t at) {
        // Reported by name alone, whatever the attributes or content. The animation elements are
        // listed because they can change an attribute such as href after the page has loaded.
        if (IsAnyOf(name, {"script",       "iframe",        "frame",
                           "frameset",     "object",        "embed",
                           "applet",       "base",          "meta",
                           "link",         "noscript",      "noembed",
                           "noframes",     "title",         "template",
                           "xmp",          "plaintext",     "listing",
                           "animate",      "animatemotion", "animatetransform",
                           "animatecolor", "set",           "handler",
                           "xml"})) {
            Report("forbidden element <" + name + ">", at);
        }
        for (const auto& attribute : attributes) CheckAttribute(name, attribute, at);
    }

    bool IsAllowedImage(const std::string& decoded) {
        // The comparison is exact and on the decoded value, so a surrounding space is enough to
        // fail.
        if (decoded == mail::kBlankImage || IsRasterDataUrl(decoded)) return true;
        for (const auto& entry : contentIds_) {
            if (entry.second == decoded) return true;
        }
        return false;
    }

    void CheckAttribute(const std::string& tag, const Attribute& attribute, size_t at) {
        const std::string& name = attribute.name;
        // The context matters because HTML leaves &copy=1 alone in an attribute but decodes it in
        // text.
        std::string decoded =
            mail::DecodeCharacterReferences(attribute.value, mail::ReferenceContext::kAttribute);
        std::string squeezed = Squeezed(decoded);
        std::string where = " on <" + tag + ">: " + name + "=\"" + attribute.value + "\"";
        if (name.starts_with("on")) Report("event handler" + where, at);
        if (IsAnyOf(name, {"srcset", "ping", "formaction", "action", "srcdoc"})) {
            Report("loading or submitting attribute" + where, at);
        }
        // Only a link or an image-map area waits for a click. On other elements, such as an SVG
        // image, href loads at once and is judged as an image below.
        bool link = name == "href" || name.ends_with(":href");
        bool navigates = link && (tag == "a" || tag == "area");
        std::string start = WithoutUnicodeSpaces(squeezed);
        // A link runs script only if its scheme says so, so a query that mentions javascript: is
        // accepted. In other attributes the word is reported wherever it stands, even in a title.
        if ((navigates && (start.starts_with("javascript:") || start.starts_with("vbscript:"))) ||
            (!navigates && (squeezed.find("javascript:") != std::string::npos ||
                            squeezed.find("vbscript:") != std::string::npos))) {
            Report("script URL" + where, at);
        }
        if (navigates) {
            std::string scheme = UrlScheme(WithoutUnicodeSpaces(decoded));
            // An empty scheme means a relative link or a fragment, which passes. A javascript:
            // link is reported here a second time.
            if (!scheme.empty() && !IsAnyOf(scheme, {"http", "https", "mailto", "cid"})) {
                Report("link scheme " + scheme + where, at);
            }
        } else if (link || IsAnyOf(name, {"src", "background", "poster", "lowsrc", "dynsrc", "data",
                                          "codebase", "classid"})) {
            // Applies to every element that has such an attribute, not just images; an unresolved
            // cid: address fails as well.
            if (!IsAllowedImage(decoded)) Report("remote or unknown load" + where, at);
        } else if (name == "style") {
            if (CssLoadsOrRuns(decoded)) Report("active or loading style" + where, at);
        } else if (Squeezed(CssCharacters(decoded)).find("url(") != std::string::npos) {
            // Attributes such as fill may hold CSS values in SVG, so a url() found in any
            // remaining attribute is reported.
            Report("url() reference" + where, at);
        }
    }

    // A reference, not a copy, so the map must outlive the checker.
    const mail::ContentIdMap& contentIds_;
    // A view of the text given to Check, valid only during that call; reported positions are byte
    // offsets into it.
    std::string_view html_;
    std::vector<std::string> problems_;
};

inline std::vector<std::string> FindUnsafeMarkup(std::string_view html,
                                                 const mail::ContentIdMap& contentIds = {}) {
    // The checker is a temporary and the list is returned by value, so the result does not depend
    // on html or on the default map.
    return OutputChecker(contentIds).Check(html);
}

}  // namespace sanitizer_checks
