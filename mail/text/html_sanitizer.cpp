#include "mail/text/html_sanitizer.h"

#include "mail/text/markup_escape.h"

#include <initializer_list>

#include "mail/text/html_entities.h"
#include "mail/text/html_tags.h"
#include "mail/text/sanitizer_css.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// handler is the script element of SVG Tiny.
bool IsRemovedWithContent(std::string_view name) {
    return IsOneOf(
        name, {"script", "iframe", "frame", "frameset", "object", "embed", "applet", "noscript",
               "xml", "title", "noembed", "noframes", "template", "handler"});
}

// Document-level tags; the SVG animation elements, which can set any attribute (an href to a
// script URL, an event handler) after the sanitiser has looked at the attributes; and the XML
// Events listener, which binds a handler.
bool IsDroppedTag(std::string_view name) {
    return IsOneOf(
        name, {"link", "base", "meta", "html", "head", "body", "bgsound", "param", "isindex",
               "animate", "animatemotion", "animatetransform", "animatecolor", "set", "listener"});
}

// A style sheet that reads as text in every context: inside SVG or MathML a style element is
// parsed as markup, so no "<" may stay in it. The CSS comment openers "<!--" that mail programs
// wrap their style sheets in are dropped (CSS ignores them); any other "<" becomes the CSS
// escape "\3c ", which means the same character to CSS.
std::string EscapeStyleSheetMarkup(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (size_t i = 0; i < css.size(); ++i) {
        if (css[i] != '<') {
            out.push_back(css[i]);
        } else if (css.compare(i, 4, "<!--") == 0) {
            i += 3;
        } else {
            out += "\\3c ";
        }
    }
    return out;
}

class SanitizerWalk {
public:
    SanitizerWalk(std::string_view html, const ContentIdMap& contentIds)
        : html_(html), images_(contentIds) {
        out_.reserve(html.size());
    }

    std::string Run() {
        while (pos_ < html_.size() && Step()) {
        }
        return std::move(out_);
    }

private:
    // One text run or one piece of markup; false when the rest of the input is dropped.
    bool Step() {
        size_t lt = html_.find('<', pos_);
        if (lt == kNotFound) {
            out_.append(html_.substr(pos_));
            pos_ = html_.size();
            return true;
        }
        out_.append(html_.substr(pos_, lt - pos_));
        pos_ = lt;
        const size_t n = html_.size();
        if (html_.compare(pos_, 4, "<!--") == 0) {
            if (n - pos_ - 4 < 3) return false;
            size_t close = html_.find("-->", pos_ + 4);
            if (close == kNotFound) return false;
            pos_ = close + 3;
            return true;
        }
        if (pos_ + 1 < n && (html_[pos_ + 1] == '!' || html_[pos_ + 1] == '?')) {
            size_t close = html_.find('>', pos_);
            if (close == kNotFound) return false;
            pos_ = close + 1;
            return true;
        }
        bool closing = pos_ + 1 < n && html_[pos_ + 1] == '/';
        size_t nameStart = pos_ + (closing ? 2 : 1);
        // An HTML parser starts a tag only at a letter; "<3", "</ b" and a final "<" are text.
        if (nameStart >= n || !IsAsciiAlpha(html_[nameStart])) {
            out_ += "&lt;";
            ++pos_;
            return true;
        }
        size_t nameEnd = nameStart;
        while (nameEnd < n && IsTagNameChar(html_[nameEnd])) ++nameEnd;
        if (nameEnd == n) return false;
        size_t tagEnd = FindTagEnd(html_, nameEnd);
        if (tagEnd == kNotFound) return false;
        std::string name = ToLowerAscii(html_.substr(nameStart, nameEnd - nameStart));
        std::string_view attributes = html_.substr(nameEnd, tagEnd - nameEnd);
        pos_ = tagEnd + 1;
        return closing ? WriteClosingTag(name) : WriteOpeningTag(name, attributes);
    }

    bool WriteClosingTag(std::string_view name) {
        if (IsRemovedWithContent(name) || IsDroppedTag(name) || name == "style") return true;
        out_ += "</";
        out_ += name == "listing" ? "pre" : name;
        out_ += '>';
        return true;
    }

    bool WriteOpeningTag(std::string_view name, std::string_view attributes) {
        bool selfClosed = !attributes.empty() && attributes.back() == '/';
        if (IsRemovedWithContent(name)) {
            // embed and frame are void elements: no closing tag will ever come.
            if (selfClosed || name == "embed" || name == "frame") return true;
            auto close = FindClosingTag(html_, name, pos_);
            if (!close) return false;
            pos_ = close->end;
            return true;
        }
        if (IsDroppedTag(name)) return true;
        if (name == "style") {
            WriteStyleSheet(TakeRawText(name));
            return true;
        }
        // xmp and plaintext hold raw text and textarea holds text, whatever looks like a tag in
        // them; a trailing "/" does not end them.
        if (name == "xmp" || name == "plaintext") {
            out_ += "<pre>";
            AppendMarkupEscaped(out_, TakeRawText(name), kEscapeAmpersand | kEscapeAngles);
            out_ += "</pre>";
            return true;
        }
        if (name == "textarea") {
            out_ += "<textarea";
            out_ += FilterAttributes(name, attributes, images_);
            out_ += '>';
            AppendMarkupEscaped(out_, TakeRawText(name), kEscapeAngles);
            out_ += "</textarea>";
            return true;
        }
        // Old parsers read listing as raw text too; as pre it means the same to all of them.
        if (name == "listing") name = "pre";
        out_ += '<';
        out_ += name;
        out_ += FilterAttributes(name, attributes, images_);
        if (selfClosed) out_ += " /";
        out_ += '>';
        return true;
    }

    // The text from the current position to the element's closing tag (to the end of the input
    // when there is none); the position moves past the closing tag.
    std::string_view TakeRawText(std::string_view name) {
        size_t start = pos_;
        auto close = name == "plaintext" ? std::nullopt : FindClosingTag(html_, name, pos_);
        size_t end = close ? close->begin : html_.size();
        pos_ = close ? close->end : html_.size();
        return html_.substr(start, end - start);
    }

    void WriteStyleSheet(std::string_view css) {
        std::string neutral = NeutralizeCss(EscapeStyleSheetMarkup(css));
        if (IsUnsafeCss(neutral, ReferenceContext::kText)) return;
        out_ += "<style>";
        out_ += neutral;
        out_ += "</style>";
    }

    std::string_view html_;
    const InlineImages images_;
    std::string out_;
    size_t pos_ = 0;
};

}  // namespace

std::string SanitizeHtml(std::string_view html, const ContentIdMap& contentIds) {
    return SanitizerWalk(html, contentIds).Run();
}

std::string SanitizeHtml(std::string_view html) {
    static const ContentIdMap kNoInlineImages;
    return SanitizeHtml(html, kNoInlineImages);
}

}  // namespace mail
