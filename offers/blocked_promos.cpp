/*
 * Searches and extends a list of numbers kept as raw bytes in a fixed array. Both walks start at
 * slot 0 and end at the first zero, so a gap would hide the numbers behind it. BlockPromo keeps
 * the used slots together by filling the first free one.
 */
#include "offers/blocked_promos.h"

namespace offers {
namespace {

// Built byte by byte, so the host's byte order and alignment do not matter: 2A 01 00 00 reads as
// 298.
int32_t SlotValue(const BlockedPromos& list, size_t slot) {
    const size_t at = slot * 4;
    const uint32_t value =
        static_cast<uint32_t>(list[at]) | static_cast<uint32_t>(list[at + 1]) << 8 |
        static_cast<uint32_t>(list[at + 2]) << 16 | static_cast<uint32_t>(list[at + 3]) << 24;
    return static_cast<int32_t>(value);
}

void SetSlot(BlockedPromos& list, size_t slot, int32_t id) {
    const auto value = static_cast<uint32_t>(id);
    for (size_t i = 0; i < 4; ++i) list[slot * 4 + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool IsPromoBlocked(const BlockedPromos& list, int32_t id) {
    if (id == 0) return false;
    for (size_t slot = 0; slot < kBlockedPromoSlots; ++slot) {
        const int32_t value = SlotValue(list, slot);
        if (value == 0) return false;
        if (value == id) return true;
    }
    return false;
}

BlockOutcome BlockPromo(BlockedPromos& list, int32_t id) {
    for (size_t slot = 0; slot < kBlockedPromoSlots; ++slot) {
        const int32_t value = SlotValue(list, slot);
        // Compared before the test for a free slot, so id 0 matches that slot and nothing is
        // written.
        if (value == id) return BlockOutcome::AlreadyThere;
        if (value == 0) {
            SetSlot(list, slot, id);
            return BlockOutcome::Added;
        }
    }
    return BlockOutcome::ListFull;
}

}  // namespace offers
