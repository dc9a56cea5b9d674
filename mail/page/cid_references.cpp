#include "mail/page/cid_references.h"

#include <algorithm>
#include <vector>

#include "mail/attachments/content_id_references.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

using Entry = ContentIdMap::value_type;

// The map's entries with non-empty Content-IDs, longest first; entries of one length keep the
// map's order.
std::vector<const Entry*> LongestFirst(const ContentIdMap& contentIds) {
    std::vector<const Entry*> entries;
    entries.reserve(contentIds.size());
    for (const auto& entry : contentIds) {
        if (!entry.first.empty()) entries.push_back(&entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return a->first.size() > b->first.size();
    });
    return entries;
}

// The entry whose Content-ID stands as a whole token at the start of rest, or null, among the
// candidates (positions in entries, longest first): the longest that matches, and among those of
// that length the one written alike, else the first.
const Entry* MatchAt(std::string_view rest, const std::vector<size_t>& candidates,
                     const std::vector<const Entry*>& entries) {
    const Entry* found = nullptr;
    for (size_t position : candidates) {
        const Entry* entry = entries[position];
        const std::string& id = entry->first;
        if (found != nullptr && id.size() < found->first.size()) break;
        if (id.size() > rest.size() || !EqualsNoCase(rest.substr(0, id.size()), id)) continue;
        if (id.size() < rest.size() &&
            !IsContentIdReferenceEnd(static_cast<unsigned char>(rest[id.size()]))) {
            continue;
        }
        if (rest.compare(0, id.size(), id) == 0) return entry;
        if (found == nullptr) found = entry;
    }
    return found;
}

}  // namespace

std::string ReplaceCidReferences(std::string_view html, const ContentIdMap& contentIds) {
    const auto entries = LongestFirst(contentIds);
    ContentIdHeadIndex heads;
    for (size_t i = 0; i < entries.size(); ++i) heads.Add(entries[i]->first, i);

    std::string out;
    out.reserve(html.size());
    size_t copied = 0;
    CidReferenceWalk walk(html);
    for (size_t from = 0; walk.Find(from);) {
        const size_t idStart = walk.tokenStart();
        const std::vector<size_t>* candidates = heads.Find(walk.token());
        const Entry* entry =
            candidates != nullptr ? MatchAt(html.substr(idStart), *candidates, entries) : nullptr;
        if (entry == nullptr) {
            from = idStart;
            continue;
        }
        out.append(html.substr(copied, walk.start() - copied));
        out.append(entry->second);
        copied = idStart + entry->first.size();
        from = copied;
    }
    out.append(html.substr(copied));
    return out;
}

}  // namespace mail
