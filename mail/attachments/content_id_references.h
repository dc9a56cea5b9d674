#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace mail {

// True when the lower-cased body HTML refers to "cid:" and the content id as a whole token
// (followed by the end, a control byte, space, or one of "&'();<>\ and the double quote).
bool IsContentIdReferenced(std::string_view bodyHtmlLower, std::string_view contentId);

// True for a byte that ends a "cid:" reference: a control byte, space, or one of "&'();<>\ and
// the double quote. Any other byte continues the content id.
bool IsContentIdReferenceEnd(unsigned char c);

// The same answer for many content ids of one body, in time linear in the body and the ids, so
// a message with thousands of inline parts costs no more than its size. The body is lower-cased
// and its references indexed on the first question; ids longer than longestContentId are
// answered by a plain search.
class ContentIdReferences {
public:
    ContentIdReferences(std::string_view bodyHtml, size_t longestContentId)
        : bodyHtml_(bodyHtml), longest_(longestContentId) {}
    bool IsReferenced(std::string_view contentId);

private:
    void Index();

    std::string_view bodyHtml_;
    size_t longest_;
    bool indexed_ = false;
    std::string lower_;
    // Every token that follows a "cid:" in the body, up to its end byte, when not longer than
    // longest_; views into lower_.
    std::unordered_set<std::string_view> tokens_;
};

}  // namespace mail
