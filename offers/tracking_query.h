#pragma once

// The tracking query that the program's requests to the maker's site carry: which product,
// version, language, theme and partner a request comes from, and which action sent it.

#include <cstdint>
#include <string>
#include <string_view>

namespace offers {

// What the query is made of, collected on the user-interface thread (the settings record lives
// there) so that a worker can build the query.
struct TrackingFacts {
    std::u16string language;  // lower-case English name of the interface language, "german"
    int64_t daysSinceFirstRun = 0;
    std::u16string partnerCode;
    std::u16string partnerCampaignInfo;
    std::u16string programShort;
    std::u16string themeName;
    bool disableAI = false;
    std::u16string appName;  // the product title
    std::string version;     // the running version, "1.7"
};

// The facts now: the settings record, the first-run stamp and the product title. Call on the
// user-interface thread.
TrackingFacts CurrentTrackingFacts();

// The product number of a short product code; 53 for a code the maker's list does not hold.
int ProductNumber(std::u16string_view programShort);

// The query (without "?") for the action tag, every value percent-encoded on its own:
// lang, pid, a_aid, noAI, theme, utm_nooverride, utm_source, utm_medium, utm_campaign,
// utm_content and utm_term, in that order.
std::string BuildTrackingQuery(std::string_view tag, const TrackingFacts& facts);

}  // namespace offers
