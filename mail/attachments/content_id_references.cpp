#include "mail/attachments/content_id_references.h"

#include <algorithm>

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr std::string_view kCidScheme = "cid:";

bool HasReferenceEnd(std::string_view id) {
    return std::any_of(id.begin(), id.end(), [](char c) {
        return IsContentIdReferenceEnd(static_cast<unsigned char>(c));
    });
}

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

bool CidReferenceWalk::Find(size_t from) {
    const size_t hit = FindNoCase(text_, kCidScheme, from);
    if (hit == std::string_view::npos) return false;
    tokenStart_ = hit + kCidScheme.size();
    if (tokenStart_ < scannedFrom_ || tokenStart_ > nextEnd_) {
        scannedFrom_ = tokenStart_;
        nextEnd_ = tokenStart_;
        while (nextEnd_ < text_.size() &&
               !IsContentIdReferenceEnd(static_cast<unsigned char>(text_[nextEnd_]))) {
            ++nextEnd_;
        }
    }
    tokenEnd_ = nextEnd_;
    return true;
}

void ContentIdHeadIndex::Add(std::string_view contentId, size_t value) {
    size_t headLength = 0;
    while (headLength < contentId.size() &&
           !IsContentIdReferenceEnd(static_cast<unsigned char>(contentId[headLength]))) {
        ++headLength;
    }
    byHead_[ToLowerAscii(contentId.substr(0, headLength))].push_back(value);
    headLengths_.insert(headLength);
}

const std::vector<size_t>* ContentIdHeadIndex::Find(std::string_view token) {
    if (headLengths_.count(token.size()) == 0) return nullptr;
    lowered_.assign(token);
    for (char& c : lowered_) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto found = byHead_.find(lowered_);
    return found == byHead_.end() ? nullptr : &found->second;
}

void ContentIdReferences::Index() {
    indexed_ = true;
    lower_ = ToLowerAscii(bodyHtml_);
    CidReferenceWalk walk(lower_);
    for (size_t from = 0; walk.Find(from); from = walk.tokenStart()) {
        const std::string_view token = walk.token();
        if (lengths_.count(token.size()) > 0) tokens_.insert(token);
    }
}

bool ContentIdReferences::IsReferenced(std::string_view contentId) {
    if (contentId.empty() || bodyHtml_.empty()) return false;
    if (!indexed_) Index();
    if (lengths_.count(contentId.size()) == 0 || HasReferenceEnd(contentId)) {
        return IsContentIdReferenced(lower_, contentId);
    }
    return tokens_.count(ToLowerAscii(contentId)) > 0;
}

}  // namespace mail
