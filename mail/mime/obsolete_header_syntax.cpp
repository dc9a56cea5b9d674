#include "mail/mime/obsolete_header_syntax.h"

#include "mail/mime/header_block.h"

namespace mail {

size_t ObsoleteFieldNameLength(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return 0;
    size_t nameEnd = colon;
    while (nameEnd > 0 && (line[nameEnd - 1] == ' ' || line[nameEnd - 1] == '\t')) --nameEnd;
    if (nameEnd == colon || !IsHeaderFieldName(line.substr(0, nameEnd))) return 0;
    return colon;
}

bool MendObsoleteFieldNames(std::string& text) {
    std::string out;
    size_t copied = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t lf = text.find('\n', pos);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        std::string_view line = std::string_view(text).substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        if (const size_t colon = ObsoleteFieldNameLength(line)) {
            size_t nameEnd = colon;
            while (line[nameEnd - 1] == ' ' || line[nameEnd - 1] == '\t') --nameEnd;
            out.append(text, copied, pos + nameEnd - copied);
            copied = pos + colon;
        }
        if (lf == std::string::npos) break;
        pos = lf + 1;
    }
    if (copied == 0) return false;
    out.append(text, copied);
    text.swap(out);
    return true;
}

}  // namespace mail
