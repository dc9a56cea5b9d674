#include "mail/attachments/content_id_references.h"

#include <algorithm>

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr std::string_view kCidScheme = "cid:";

}  // namespace

bool IsContentIdReferenceEnd(unsigned char c) {
    return c <= 32 || c == '"' || c == '&' || c == '\'' || c == '(' || c == ')' || c == ';' ||
           c == '<' || c == '>' || c == '\\';
}

bool IsContentIdReferenced(std::string_view bodyHtmlLower, std::string_view contentId) {
    if (contentId.empty() || bodyHtmlLower.empty()) return false;
    const std::string needle = std::string(kCidScheme) + ToLowerAscii(contentId);
    for (size_t hit = bodyHtmlLower.find(needle); hit != std::string_view::npos;
         hit = bodyHtmlLower.find(needle, hit + 1)) {
        const size_t after = hit + needle.size();
        if (after == bodyHtmlLower.size()) return true;
        if (IsContentIdReferenceEnd(static_cast<unsigned char>(bodyHtmlLower[after]))) return true;
    }
    return false;
}

void ContentIdReferences::Index() {
    indexed_ = true;
    lower_ = ToLowerAscii(bodyHtml_);
    const std::string_view body = lower_;
    for (size_t hit = body.find(kCidScheme); hit != std::string_view::npos;
         hit = body.find(kCidScheme, hit + 1)) {
        const size_t start = hit + kCidScheme.size();
        const size_t limit = std::min(body.size(), start + longest_ + 1);
        size_t end = start;
        while (end < limit && !IsContentIdReferenceEnd(static_cast<unsigned char>(body[end])))
            ++end;
        if (end - start <= longest_) tokens_.insert(body.substr(start, end - start));
    }
}

bool ContentIdReferences::IsReferenced(std::string_view contentId) {
    if (contentId.empty() || bodyHtml_.empty()) return false;
    if (!indexed_) Index();
    const std::string id = ToLowerAscii(contentId);
    const bool plainToken = id.size() <= longest_ && std::none_of(id.begin(), id.end(), [](char c) {
                                return IsContentIdReferenceEnd(static_cast<unsigned char>(c));
                            });
    if (!plainToken) return IsContentIdReferenced(lower_, contentId);
    return tokens_.count(id) > 0;
}

}  // namespace mail
