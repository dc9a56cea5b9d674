#include "offers/tracking_query.h"

#include "app/log/log_file.h"
#include "app/settings/language_choice.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "offers/percent_encoding.h"
#include "platform/settings_store_utf16.h"

namespace offers {
namespace {

constexpr int kUnlistedProductNumber = 53;

std::u16string AffiliateId(const TrackingFacts& facts) {
    return facts.partnerCode.empty() ? u"corvalent" : facts.partnerCode;
}

std::u16string PartnerSource(const TrackingFacts& facts) {
    return facts.partnerCode.empty() ? u"unknown" : facts.partnerCode;
}

std::u16string CampaignBuildText(const TrackingFacts& facts) {
    if (facts.partnerCampaignInfo.empty()) return u"none";
    return u"Build " + facts.appName + u" - " + facts.partnerCampaignInfo + u" - " +
           PartnerSource(facts);
}

}  // namespace

TrackingFacts CurrentTrackingFacts() {
    const app::SettingsRecord& settings = app::GetSettings();
    TrackingFacts facts;
    facts.language = app::GetInstallerLanguageName(settings);
    facts.daysSinceFirstRun = app::DaysSinceFirstRun();
    facts.partnerCode = settings.partnerCode;
    facts.partnerCampaignInfo = settings.partnerCompaignInfo;
    facts.programShort = settings.programShort;
    facts.themeName = settings.themeName;
    facts.disableAI = settings.disableAI != 0;
    facts.appName = app::GetText("APP_NAME");
    facts.version = app::GetAppVersionText();
    return facts;
}

// The maker publishes no product list for this program, so every code gets the default.
int ProductNumber(std::u16string_view) { return kUnlistedProductNumber; }

std::string BuildTrackingQuery(std::string_view tag, const TrackingFacts& facts) {
    const std::string language = platform::settings_text::Utf16ToUtf8Lenient(facts.language);
    const std::string content = "action-" + std::string(tag) + ",v-" + facts.version + ",lang-" +
                                language + ",days-" + std::to_string(facts.daysSinceFirstRun);
    std::string query;
    const auto add = [&query](std::string_view name, const std::string& encodedValue) {
        if (!query.empty()) query += '&';
        query += name;
        query += '=';
        query += encodedValue;
    };
    add("lang", PercentEncode(language));
    add("pid", std::to_string(ProductNumber(facts.programShort)));
    add("a_aid", PercentEncode(AffiliateId(facts)));
    add("noAI", facts.disableAI ? "yes" : "no");
    add("theme", PercentEncode(facts.themeName));
    add("utm_nooverride", "1");
    add("utm_source", PercentEncode(PartnerSource(facts)));
    add("utm_medium", "program");
    add("utm_campaign", PercentEncode(CampaignBuildText(facts)));
    add("utm_content", PercentEncode(content));
    add("utm_term", PercentEncode(facts.appName));
    return query;
}

}  // namespace offers
