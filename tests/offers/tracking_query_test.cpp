/*
 * Builds tracking queries from plain and from awkward facts, and checks the percent encoding
 * underneath them. The awkward query is split again by a small parser, which shows that no value
 * broke out into parameters of its own.
 */
#include "offers/tracking_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "offers/percent_encoding.h"

namespace {

// The query's parameters, each value percent-decoded; a name given twice counts once.
std::map<std::string, std::string> Parameters(std::string_view query, size_t& count) {
    std::map<std::string, std::string> parameters;
    count = 0;
    while (!query.empty()) {
        const std::string_view item = query.substr(0, query.find('&'));
        // The last item has no "&" after it, and removing more than is left is undefined, hence
        // the minimum. For "a=1&b=2" the first pass removes 4 characters and the second 3.
        query.remove_prefix(std::min(query.size(), item.size() + 1));
        const size_t equals = item.find('=');
        // Without a "=" the position is npos, so the whole item becomes the name.
        parameters[std::string(item.substr(0, equals))] =
            equals == std::string_view::npos ? "" : offers::PercentDecode(item.substr(equals + 1));
        ++count;
    }
    return parameters;
}

// Fields not set here keep their defaults, which show up in the expected query as "unknown" and
// "none".
offers::TrackingFacts PlainFacts() {
    offers::TrackingFacts facts;
    facts.language = u"english";
    facts.daysSinceFirstRun = 12;
    facts.themeName = u"CorvalentNew";
    facts.appName = u"Postrel";
    facts.version = "1.7";
    return facts;
}

TEST(TrackingQuery, HasItsParametersInOrderWithTheDefaults) {
    EXPECT_EQ(offers::BuildTrackingQuery("load_promo", PlainFacts()),
              "lang=english&pid=53&a_aid=corvalent&noAI=no&theme=CorvalentNew&utm_nooverride=1"
              "&utm_source=unknown&utm_medium=program&utm_campaign=none"
              "&utm_content=action-load_promo%2Cv-1.7%2Clang-english%2Cdays-12&utm_term=Postrel");
}

TEST(TrackingQuery, EveryValueStaysOneParameter) {
    offers::TrackingFacts facts = PlainFacts();
    // Left raw, "&" would start a new parameter and "#" would end the query.
    facts.partnerCode = u"a&b=c#d";
    facts.partnerCampaignInfo = u"spring 50%";
    facts.themeName = u"Dark & Light";
    facts.appName = u"Postrel Pro";
    facts.programShort = u"unknown-code";
    facts.disableAI = true;
    facts.language = u"português?";
    const std::string query = offers::BuildTrackingQuery("load_promo", facts);

    for (char c : {' ', '#', '"'}) EXPECT_EQ(query.find(c), std::string::npos) << c;
    EXPECT_NE(query.find("utm_term=Postrel%20Pro"), std::string::npos) << query;
    size_t count = 0;
    std::map<std::string, std::string> value = Parameters(query, count);
    // An unencoded "&" would raise the count, and a repeated name would make the map smaller than
    // the count.
    ASSERT_EQ(count, 11u) << query;
    ASSERT_EQ(value.size(), 11u) << query;
    EXPECT_EQ(value["a_aid"], "a&b=c#d");
    EXPECT_EQ(value["utm_source"], "a&b=c#d");
    EXPECT_EQ(value["utm_campaign"], "Build Postrel Pro - spring 50% - a&b=c#d");
    EXPECT_EQ(value["theme"], "Dark & Light");
    EXPECT_EQ(value["noAI"], "yes");
    EXPECT_EQ(value["pid"], "53");
    EXPECT_EQ(value["lang"], "português?");
}

TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(offers::PercentEncode(std::string_view("aZ09-._~")), "aZ09-._~");
    EXPECT_EQ(offers::PercentEncode(std::string_view("a b&c=d%e/f?g#h+")),
              "a%20b%26c%3Dd%25e%2Ff%3Fg%23h%2B");
    EXPECT_EQ(offers::PercentEncode(std::u16string_view(u"é")), "%C3%A9");
}

TEST(PercentEncoding, DecodingTakesBackOnlyWholeEscapes) {
    // A percent sign without two hex digits behind it stays as it is. In "%%41" the first one is
    // followed by "%4" and is kept, then "%41" becomes "A". A plus is not turned into a space.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a%20b%26c%3Dd%25e%2Ff", "a b&c=d%e/f"},
        {"%C3%a9", "é"},
        {"100%", "100%"},
        {"%2", "%2"},
        {"%zz%4", "%zz%4"},
        {"%%41", "%A"},
        {"+", "+"},
    };
    for (const auto& [encoded, decoded] : cases) {
        EXPECT_EQ(offers::PercentDecode(encoded), decoded) << encoded;
    }
    // Covers the byte values 1 to 255. The counter is an int because an unsigned char could never
    // reach 256 to end the loop.
    const std::string every = [] {
        std::string bytes;
        for (int c = 1; c < 256; ++c) bytes.push_back(static_cast<char>(c));
        return bytes;
    }();
    EXPECT_EQ(offers::PercentDecode(offers::PercentEncode(every)), every);
}

}  // namespace
