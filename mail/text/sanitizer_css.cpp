/*
 * Replaces risky constructs in CSS text and separately tests whether any remain. NeutralizeCss
 * works on the bytes as written and IsUnsafeCss on the screening form, so a caller that runs both
 * also catches patterns the plain search does not see. The replacing helpers share a text and its
 * lower-case copy, which must stay equal in length.
 */
#include "mail/text/sanitizer_css.h"

#include <utility>

#include "mail/text/sanitizer_screening.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// Every call of the function "name(" (white space allowed before the parenthesis), through the
// first ")" after it, becomes "none"; an unclosed call runs to the end of the text. lower is the
// text in lower case, which the searches run on.
void ReplaceCalls(std::string& text, std::string& lower, std::string_view name) {
    size_t pos = lower.find(name);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (; pos != std::string::npos; pos = lower.find(name, pos)) {
        size_t after = pos + name.size();
        size_t open = after;
        while (open < text.size() && IsAsciiSpace(text[open])) ++open;
        if (open == text.size() || text[open] != '(') {
            // Without a parenthesis the word is no call and stays; only the search position moves,
            // so the word is copied later with the text around it.
            pos = after;
            continue;
        }
        size_t close = text.find(')', open + 1);
        out.append(text, copied, pos - copied);
        out += "none";
        // In "a url (x) b" the match is at 2 and the ")" at 8, so copying resumes at 9 and the
        // result is "a none b".
        copied = close == std::string::npos ? text.size() : close + 1;
        pos = copied;
    }
    out.append(text, copied);
    text = std::move(out);
    // "none" shifts the offsets, so the copy is rebuilt before the next search.
    lower = ToLowerAscii(text);
}

void ReplaceWord(std::string& text, std::string& lower, std::string_view word,
                 std::string_view replacement) {
    size_t pos = lower.find(word);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    // Searching resumes after the matched word in the old text, so replacements are not scanned
    // within this call.
    for (; pos != std::string::npos; pos = lower.find(word, copied)) {
        out.append(text, copied, pos - copied);
        out += replacement;
        copied = pos + word.size();
    }
    out.append(text, copied);
    text = std::move(out);
    lower = ToLowerAscii(text);
}

}  // namespace

std::string NeutralizeCss(std::string_view css) {
    static const std::pair<std::string_view, std::string_view> kWordRewrites[] = {
        {"expression", "blocked"},    {"@import", "@blocked"},     {"behavior", "blocked"},
        {"-moz-binding", "-blocked"}, {"javascript:", "blocked:"}, {"vbscript:", "blocked:"},
    };
    std::string text(css);
    std::string lower = ToLowerAscii(css);
    ReplaceCalls(text, lower, "url");
    ReplaceCalls(text, lower, "image-set");
    for (const auto& [word, replacement] : kWordRewrites) {
        ReplaceWord(text, lower, word, replacement);
    }
    return text;
}

bool IsUnsafeCss(std::string_view css, ReferenceContext context) {
    return ScreeningFormContains(css, context,
                                 {"url(", "image-set(", "expression(", "@import", "behavior",
                                  "-moz-binding", "javascript:", "vbscript:"});
}

}  // namespace mail
