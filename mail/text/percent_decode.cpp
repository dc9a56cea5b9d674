/*
 * Copies the stretches between percent signs whole and decodes escapes in one left-to-right pass,
 * so decoded bytes are not decoded again.
 */
#include "mail/text/percent_decode.h"

#include "mail/text/text_helpers.h"

namespace mail {

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t percent = text.find('%', i);
        if (percent == std::string_view::npos) break;
        out.append(text, i, percent - i);
        // Both digits must lie inside the text; "%41" gives 4 * 16 + 1 = 65, "A".
        const int high = percent + 2 < text.size() ? HexDigitValue(text[percent + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[percent + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i = percent + 3;
        } else {
            // Consumes just the "%", so "%%41" becomes "%A".
            out += '%';
            i = percent + 1;
        }
    }
    out.append(text, i);
    return out;
}

}  // namespace mail
