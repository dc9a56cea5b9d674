#include "mail/page/html_escape.h"

namespace mail {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    AppendEscapedHtml(out, text);
    return out;
}

void AppendEscapedHtml(std::string& target, std::string_view text) {
    target.reserve(target.size() + text.size());
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* reference = nullptr;
        switch (text[i]) {
            case '"':
                reference = "&quot;";
                break;
            case '&':
                reference = "&amp;";
                break;
            case '<':
                reference = "&lt;";
                break;
            case '>':
                reference = "&gt;";
                break;
            default:
                continue;
        }
        target.append(text.substr(run, i - run));
        target.append(reference);
        run = i + 1;
    }
    target.append(text.substr(run));
}

std::string PreformattedBlock(std::string_view text) {
    std::string block = "<pre style=\"white-space:pre-wrap;font-family:Segoe UI, sans-serif;\">";
    AppendEscapedHtml(block, text);
    block += "</pre>";
    return block;
}

}  // namespace mail
