/*
 * Scans body markup once from left to right and appends the closing markup it lacks. A stack of
 * lower-case names holds the elements still open; comments, declarations, void and raw-text
 * elements never enter it. The scan stops at the first construct without an end, whose own
 * terminator then goes before the end tags of the stack. So "<div><b>x" gets "</b></div>", and
 * "<p><!-- x" gets "--></p>".
 */
#include "mail/page/open_elements.h"

#include <string_view>
#include <vector>

#include "mail/text/html_tags.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The comparison is exact, so names must be lower-cased before they come here.
bool IsOneOfNames(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

// Elements without content: they never stay open.
bool IsVoidElement(std::string_view name) {
    // "image" belongs here because HTML parsers read an image tag as img.
    return IsOneOfNames(
        name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
               "source", "track", "wbr", "basefont", "bgsound", "frame", "keygen", "image"});
}

// Elements whose content is text up to their own end tag.
bool IsRawTextElement(std::string_view name) {
    return IsOneOfNames(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                               "noframes", "noscript", "plaintext"});
}

size_t TagNameEnd(std::string_view html, size_t from) {
    while (from < html.size() && IsTagNameChar(html[from])) ++from;
    return from;
}

}  // namespace

void CloseOpenElements(std::string& html) {
    // This view points into html and would dangle once html grows, so the missing end is gathered
    // in ending and appended only after the scan.
    const std::string_view text(html);
    std::vector<std::string> open;
    std::string ending;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            const size_t close = text.find("-->", at + 4);
            if (close == std::string_view::npos) {
                ending = "-->";
                break;
            }
            at = close + 3;
            continue;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const size_t nameStart = at + (closing ? 2 : 1);
        if (nameStart >= text.size() || !IsAsciiLetter(text[nameStart])) {
            // "<!doctype", "<?...": markup declarations end at the next ">"; a lone "<" is text.
            if (!closing && rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
                const size_t end = text.find('>', at);
                if (end == std::string_view::npos) {
                    ending = ">";
                    break;
                }
                at = end + 1;
            } else {
                ++at;
            }
            continue;
        }
        const size_t nameEnd = TagNameEnd(text, nameStart);
        // Lower-cased for the name lists and the stack, so that "</div>" closes "<DIV>".
        const std::string name = ToLowerAscii(text.substr(nameStart, nameEnd - nameStart));
        const size_t tagEnd = FindTagEnd(text, nameEnd);
        if (tagEnd == std::string_view::npos) {
            ending = ">";
            break;
        }
        at = tagEnd + 1;
        if (closing) {
            // Searches from the innermost element outwards and drops the match with everything
            // opened inside it: with div, b and i open, "</b>" leaves only div. An end tag without
            // a match changes nothing.
            for (size_t i = open.size(); i > 0; --i) {
                if (open[i - 1] == name) {
                    open.resize(i - 1);
                    break;
                }
            }
            continue;
        }
        if (text[tagEnd - 1] == '/' || IsVoidElement(name)) continue;
        if (IsRawTextElement(name)) {
            // Markup inside raw text is content, so the scan jumps behind the end tag: in
            // "<style>a<b</style>" the "<b" opens nothing.
            const auto end = FindClosingTag(text, name, at);
            if (!end) {
                if (name != "plaintext") ending = "</" + name + ">";
                break;
            }
            at = end->end;
            continue;
        }
        open.push_back(name);
    }
    // Nothing ends plaintext; the sanitiser never lets one through, and a page never gets one.
    html += ending;
    // Counts down from the size and reads i - 1, since an unsigned index could not pass below zero
    // to end the loop.
    for (size_t i = open.size(); i > 0; --i) {
        html += "</";
        html += open[i - 1];
        html += '>';
    }
}

}  // namespace mail
