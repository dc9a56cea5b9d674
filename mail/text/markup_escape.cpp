/*
 * Copies the text to the output in runs, putting a character reference in place of each markup
 * character whose bit is set in the mask.
 */
#include "mail/text/markup_escape.h"

namespace mail {

void AppendMarkupEscaped(std::string& out, std::string_view text, unsigned which) {
    out.reserve(out.size() + text.size());
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* reference = nullptr;
        switch (text[i]) {
            case '"':
                if (which & kEscapeQuote) reference = "&quot;";
                break;
            case '&':
                if (which & kEscapeAmpersand) reference = "&amp;";
                break;
            case '<':
                if (which & kEscapeAngles) reference = "&lt;";
                break;
            case '>':
                if (which & kEscapeAngles) reference = "&gt;";
                break;
            default:
                break;
        }
        if (reference == nullptr) continue;
        // Writes the unescaped run first, then the reference: for "a<b" with kEscapeAngles this
        // appends "a" and "&lt;", and the next run starts at index 2.
        out.append(text.substr(run, i - run));
        out.append(reference);
        run = i + 1;
    }
    out.append(text.substr(run));
}

}  // namespace mail
