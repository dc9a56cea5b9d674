#include "offers/tracking_query.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "offers/percent_encoding.h"

namespace {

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
    const QUrlQuery parsed(QString::fromStdString(query));
    ASSERT_EQ(parsed.queryItems().size(), 11) << query;
    const auto value = [&parsed](const char* key) {
        return parsed.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    EXPECT_EQ(value("a_aid"), QStringLiteral("a&b=c#d"));
    EXPECT_EQ(value("utm_source"), QStringLiteral("a&b=c#d"));
    EXPECT_EQ(value("utm_campaign"), QStringLiteral("Build Postrel Pro - spring 50% - a&b=c#d"));
    EXPECT_EQ(value("theme"), QStringLiteral("Dark & Light"));
    EXPECT_EQ(value("noAI"), QStringLiteral("yes"));
    EXPECT_EQ(value("pid"), QStringLiteral("53"));
    EXPECT_EQ(value("lang"), QStringLiteral("português?"));
}

TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(offers::PercentEncode(std::string_view("aZ09-._~")), "aZ09-._~");
    EXPECT_EQ(offers::PercentEncode(std::string_view("a b&c=d%e/f?g#h+")),
              "a%20b%26c%3Dd%25e%2Ff%3Fg%23h%2B");
    EXPECT_EQ(offers::PercentEncode(std::u16string_view(u"é")), "%C3%A9");
}

}  // namespace
