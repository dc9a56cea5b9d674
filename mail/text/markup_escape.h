#pragma once

#include <string>
#include <string_view>

namespace mail {

// Which markup characters AppendMarkupEscaped writes as character references.
enum MarkupEscape : unsigned {
    kEscapeQuote = 1,      // " as &quot;
    kEscapeAmpersand = 2,  // & as &amp;
    kEscapeAngles = 4,     // < and > as &lt; and &gt;
    kEscapeAll = kEscapeQuote | kEscapeAmpersand | kEscapeAngles,
};

// Appends the text with the chosen markup characters escaped; every other byte as it stands.
void AppendMarkupEscaped(std::string& out, std::string_view text, unsigned which);

}  // namespace mail
