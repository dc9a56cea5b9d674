#include "mail/page/cid_references.h"

#include <algorithm>
#include <vector>

#include "mail/attachments/content_id_references.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr std::string_view kScheme = "cid:";

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// The map's entries with non-empty Content-IDs, longest first; entries of one length keep the
// map's order.
std::vector<const ContentIdMap::value_type*> LongestFirst(const ContentIdMap& contentIds) {
    std::vector<const ContentIdMap::value_type*> entries;
    entries.reserve(contentIds.size());
    for (const auto& entry : contentIds) {
        if (!entry.first.empty()) entries.push_back(&entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
        return a->first.size() > b->first.size();
    });
    return entries;
}

// The entry whose Content-ID stands as a whole token at the start of rest, or null.
const ContentIdMap::value_type* MatchAt(
    std::string_view rest, const std::vector<const ContentIdMap::value_type*>& entries) {
    const ContentIdMap::value_type* found = nullptr;
    for (const auto* entry : entries) {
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
    std::string out;
    out.reserve(html.size());
    size_t copied = 0;
    for (size_t hit = FindNoCase(html, kScheme); hit != std::string_view::npos;
         hit = FindNoCase(html, kScheme, hit)) {
        const size_t idStart = hit + kScheme.size();
        const auto* entry = MatchAt(html.substr(idStart), entries);
        if (entry == nullptr) {
            hit = idStart;
            continue;
        }
        out.append(html.substr(copied, hit - copied));
        out.append(entry->second);
        copied = idStart + entry->first.size();
        hit = copied;
    }
    out.append(html.substr(copied));
    return out;
}

}  // namespace mail
