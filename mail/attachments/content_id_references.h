#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mail {

// True when the lower-cased body HTML refers to "cid:" and the content id as a whole token
// (followed by the end, a control byte, space, or one of "&'();<>\ and the double quote).
bool IsContentIdReferenced(std::string_view bodyHtmlLower, std::string_view contentId);

// True for a byte that ends a "cid:" reference: a control byte, space, or one of "&'();<>\ and
// the double quote. Any other byte continues the content id.
bool IsContentIdReferenceEnd(unsigned char c);

// The "cid:" references of a text, in order, each with its token: the bytes after "cid:"
// (matched without regard to ASCII case) up to the first byte that ends a reference, or the end
// of the text. A content id without such a byte is referenced there exactly when it equals the
// token. Token ends are found with one pointer that only moves forward while the searches do,
// so walking every reference of a text costs time linear in the text, however many "cid:" one
// token runs through.
class CidReferenceWalk {
public:
    explicit CidReferenceWalk(std::string_view text) : text_(text) {}

    // Moves to the first reference whose "cid:" begins at or after from; false when none is left.
    bool Find(size_t from);
    // Where the current reference's "cid:" begins, and where its token begins and ends.
    size_t start() const { return tokenStart_ - 4; }
    size_t tokenStart() const { return tokenStart_; }
    size_t tokenEnd() const { return tokenEnd_; }
    std::string_view token() const { return text_.substr(tokenStart_, tokenEnd_ - tokenStart_); }

private:
    std::string_view text_;
    size_t tokenStart_ = 0;
    size_t tokenEnd_ = 0;
    // The first reference-ending byte (or the text end) at or after every offset of
    // [scannedFrom_, nextEnd_].
    size_t scannedFrom_ = 0;
    size_t nextEnd_ = 0;
};

// Content ids looked up by the token of a reference: an id can stand as a whole token only where
// the token equals its head, the id up to its first reference-ending byte, without regard to
// ASCII case. Only tokens of a length that some head has are hashed.
class ContentIdHeadIndex {
public:
    void Add(std::string_view contentId, size_t value);
    // The values added with the ids whose head equals the token without regard to case, in the
    // order they were added; null when there are none.
    const std::vector<size_t>* Find(std::string_view token);

private:
    std::unordered_map<std::string, std::vector<size_t>> byHead_;
    std::unordered_set<size_t> headLengths_;
    std::string lowered_;
};

// Whether a body refers to content ids, for many ids of one body, in time linear in the body and
// the ids, so a message with thousands of inline parts costs no more than its size. The body is
// lower-cased and its references indexed on the first question; only tokens of the lengths of
// the expected ids are kept, and any other id is answered by a plain search.
class ContentIdReferences {
public:
    ContentIdReferences(std::string_view bodyHtml, std::unordered_set<size_t> contentIdLengths)
        : bodyHtml_(bodyHtml), lengths_(std::move(contentIdLengths)) {}
    bool IsReferenced(std::string_view contentId);

private:
    void Index();

    std::string_view bodyHtml_;
    std::unordered_set<size_t> lengths_;
    bool indexed_ = false;
    std::string lower_;
    // The tokens of the body's references whose lengths are in lengths_; views into lower_.
    std::unordered_set<std::string_view> tokens_;
};

}  // namespace mail
