#include "mail/page/html_escape.h"

#include "mail/text/markup_escape.h"

namespace mail {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    AppendEscapedHtml(out, text);
    return out;
}

void AppendEscapedHtml(std::string& target, std::string_view text) {
    AppendMarkupEscaped(target, text, kEscapeAll);
}

std::string PreformattedBlock(std::string_view text) {
    // Symbola comes last: the renderer draws emoji and other symbols only from a font the page
    // names, never from a fallback of its own.
    std::string block =
        "<pre style=\"white-space:pre-wrap;font-family:Segoe UI, sans-serif, Symbola;\">";
    AppendEscapedHtml(block, text);
    block += "</pre>";
    return block;
}

}  // namespace mail
