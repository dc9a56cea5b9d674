#pragma once

// The promotions the user declined for good: 500 slots of 32-bit numbers (little-endian) in the
// settings record's "blockedPromos", 0 marking a free slot; used slots come first.

#include <array>
#include <cstdint>

#include "app/settings/settings_record.h"

namespace offers {

using BlockedPromos = std::array<uint8_t, app::kBlockedPromosBytes>;

inline constexpr size_t kBlockedPromoSlots = app::kBlockedPromosBytes / 4;

// True when the number is in the list (walked up to the first free slot). 0 is never blocked.
bool IsPromoBlocked(const BlockedPromos& list, int32_t id);

enum class BlockOutcome {
    Added,         // the number took the first free slot
    AlreadyThere,  // the number was in the list already (0 always counts as that)
    ListFull,      // every slot holds another number
};
BlockOutcome BlockPromo(BlockedPromos& list, int32_t id);

}  // namespace offers
