#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mail {

// The names already handed out for one folder. Names are compared case-insensitively (Unicode
// upper case of each UTF-16 unit outside the surrogates), so the folder holds no two names that
// a case-insensitive file system would take for one.
class AttachmentNameRegistry {
public:
    bool Contains(std::u16string_view name) const;
    size_t size() const { return foldedNames_.size(); }

private:
    friend std::u16string MakeUniqueName(std::u16string_view name,
                                         AttachmentNameRegistry& registry);

    std::unordered_set<std::u16string> foldedNames_;
    // Per first candidate (folded, the cut name numbered 1): every numbered variant below this
    // number is taken, so a request whose candidates are the same starts there and many equal
    // names cost linear time.
    std::unordered_map<std::u16string, uint32_t> firstFreeNumber_;
};

// Returns a name not yet in the registry and enters it: the name itself, else the first free
// of "stem (2).ext" up to "stem (99999).ext", the stem cut so the name keeps 120 UTF-16 units
// and 255 UTF-8 bytes. When all of them are taken, the name comes back unchanged, not entered.
std::u16string MakeUniqueName(std::u16string_view name, AttachmentNameRegistry& registry);

// MakeUniqueName against the registry of one message (a negative number counts as 0); the list
// grows to hold that message.
std::u16string MakeUniqueNameInMessage(std::vector<AttachmentNameRegistry>& messageNames,
                                       int32_t messageNumber, std::u16string_view name);

}  // namespace mail
