/*
 * Turns HTML into plain text in one forward pass. HtmlToText classifies the bytes at the current
 * position as reference, comment, declaration, tag or text, and hands what is readable to a
 * TextWriter, which alone decides on spaces and line ends. Apart from white space, literal text
 * passes through unchanged while references are written as UTF-8, so the result is UTF-8 only if
 * the input is. Unterminated comments, declarations and tags drop the rest of the input.
 */
#include "mail/text/html_to_text.h"

#include <algorithm>
#include <array>

#include "mail/text/html_entities.h"
#include "mail/text/html_tags.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    size_t end = 0;  // index just past the tag's ">" (or the end of the text)
};

// Reads the tag whose "<" is at pos; the caller has checked that a tag starts there.
Tag ReadTag(std::string_view html, size_t pos) {
    Tag tag;
    size_t i = pos + 1;
    if (html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < html.size() && !IsHtmlSpace(html[i]) && html[i] != '/' && html[i] != '>') {
        tag.name.push_back(LowerAscii(html[i++]));
    }
    // An unterminated tag runs to the end of the text, so its attributes never show up as words.
    const size_t close = FindTagEnd(html, i);
    tag.end = close == std::string_view::npos ? html.size() : close + 1;
    return tag;
}

// Index just past the end tag "</name ...>" that closes a raw-text element, or the text's end.
size_t SkipRawText(std::string_view html, size_t pos, std::string_view name) {
    const auto close = FindClosingTag(html, name, pos);
    return close ? close->end : html.size();
}

bool EndsLine(std::string_view name) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "p", "div", "tr", "li", "h1", "h2", "h3", "h4", "h5", "h6", "table", "pre", "blockquote"};
    for (std::string_view n : kNames) {
        if (name == n) return true;
    }
    return false;
}

// Collapses white space by delay: a blank only sets pendingSpace_, and the space is written when a
// visible character follows on the same line. Blanks at the start or end of a line therefore
// vanish.
class TextWriter {
public:
    explicit TextWriter(size_t reserve) { out_.reserve(reserve); }

    void Text(std::string_view bytes, bool preformatted) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            char c = bytes[i];
            if (preformatted) {
                if (c == '\r') {
                    // Of "\r\n" only the "\n" is written; a lone "\r" becomes "\n".
                    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
                    c = '\n';
                }
                out_.push_back(c);
                pendingSpace_ = false;
            } else if (IsHtmlSpace(c)) {
                pendingSpace_ = true;
            } else {
                Visible(c);
            }
        }
    }

    // Decoded text of a character reference: never collapsed, a no-break space made plain.
    void Reference(std::string_view utf8) {
        if (utf8 == "\xC2\xA0") utf8 = " ";
        // Going through Visible writes a referenced space as a character of its own, so two
        // "&nbsp;" give two spaces.
        for (char c : utf8) Visible(c);
    }

    void Separator() { pendingSpace_ = true; }

    void LineBreak() {
        out_.push_back('\n');
        pendingSpace_ = false;
    }

    void EndLine() {
        // Adds no second line end, so nested or adjacent blocks leave no blank lines:
        // "<p>a</p><p>b</p>" gives "a", "b" on two lines. LineBreak, in contrast, adds one each
        // time.
        if (!out_.empty() && out_.back() != '\n') out_.push_back('\n');
        pendingSpace_ = false;
    }

    // Trims trailing spaces and line ends, then closes non-empty text with exactly one "\n"; empty
    // text stays empty. The buffer is moved out, so this must be the last call.
    std::string Finish() {
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == ' ')) out_.pop_back();
        if (!out_.empty()) out_.push_back('\n');
        return std::move(out_);
    }

private:
    void Visible(char c) {
        if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_.push_back(' ');
        pendingSpace_ = false;
        out_.push_back(c);
    }

    std::string out_;
    bool pendingSpace_ = false;
};

}  // namespace

std::string HtmlToText(std::string_view html) {
    TextWriter writer(html.size());
    int preDepth = 0;
    size_t pos = 0;
    std::string reference;
    while (pos < html.size()) {
        char c = html[pos];
        if (c == '&') {
            // The decoder appends, so the reused string has to be emptied first.
            reference.clear();
            size_t used = DecodeCharacterReference(html, pos, ReferenceContext::kText, reference);
            if (used > 0) {
                writer.Reference(reference);
                pos += used;
                continue;
            }
        } else if (c == '<' && pos + 1 < html.size()) {
            if (html.compare(pos, 4, "<!--") == 0) {
                size_t end = html.find("-->", pos + 4);
                pos = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            char next = html[pos + 1];
            if (next == '!' || next == '?') {
                size_t end = html.find('>', pos);
                pos = end == std::string_view::npos ? html.size() : end + 1;
                continue;
            }
            if (IsAsciiAlpha(next) ||
                (next == '/' && pos + 2 < html.size() && IsAsciiAlpha(html[pos + 2]))) {
                Tag tag = ReadTag(html, pos);
                pos = tag.end;
                if (!tag.closing &&
                    (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
                    // The content of these elements is not readable text; without a closing tag
                    // everything after it is skipped.
                    pos = SkipRawText(html, pos, tag.name);
                } else if (tag.name == "br") {
                    writer.LineBreak();
                } else if (EndsLine(tag.name)) {
                    // Opening and closing tags both end the line, so text before a block does not
                    // run into it.
                    writer.EndLine();
                    // Counts nested pre elements; the lower bound of 0 keeps a stray "</pre>" from
                    // cancelling a later "<pre>".
                    if (tag.name == "pre")
                        preDepth = tag.closing ? std::max(0, preDepth - 1) : preDepth + 1;
                } else if ((tag.name == "td" || tag.name == "th") && !tag.closing) {
                    // Cells are parted by one space: "<td>a</td><td>b</td>" gives "a b", and the
                    // first cell of a line gets none in front.
                    writer.Separator();
                }
                continue;
            }
        }
        // Searching from pos + 1 takes a "<" or "&" that starts no markup, as in "<3", into the
        // text run and guarantees that the loop advances.
        size_t end = html.find_first_of("<&", pos + 1);
        if (end == std::string_view::npos) end = html.size();
        writer.Text(html.substr(pos, end - pos), preDepth > 0);
        pos = end;
    }
    return writer.Finish();
}

}  // namespace mail
