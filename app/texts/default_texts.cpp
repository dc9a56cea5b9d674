/*
 * Finds built-in texts by binary search in a sorted table and recognises address keys by a fixed
 * list.
 */
#include "app/texts/default_texts.h"

#include <algorithm>
#include <array>

namespace app::texts {

std::optional<std::u16string_view> FindDefaultText(std::span<const DefaultText> table,
                                                   std::string_view key) {
    const auto found = std::lower_bound(
        table.begin(), table.end(), key,
        [](const DefaultText& entry, std::string_view wanted) { return entry.key < wanted; });
    // For an absent key the search stops at the next greater entry or at the end, so both tests
    // are needed.
    if (found == table.end() || found->key != key) return std::nullopt;
    return found->text;
}

bool IsAddressKey(std::string_view key) {
    // Matching is exact and case-sensitive; another key needs a larger array size.
    static constexpr std::array<std::string_view, 9> kAddressKeys = {
        "APP_UPDATE_URL",
        "APP_UPDATING_URL",
        "CORVALENT_DEALS_URL",
        "CORVALENT_NEWSLETTER_URL",
        "CORVALENT_TODAY_OFFER_URL",
        "SUPPORT_EMAIL",
        "SUPPORT_URL",
        "UPDATE_COUPON",
        "WATERM_URL",
    };
    return std::find(kAddressKeys.begin(), kAddressKeys.end(), key) != kAddressKeys.end();
}

}  // namespace app::texts
