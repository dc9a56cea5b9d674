#include "offers/promo_loader.h"

#include "app/log/app_log.h"
#include "app/texts/locale_manager.h"
#include "app/texts/maker_addresses.h"
#include "offers/promo_cache.h"
#include "offers/promo_line.h"
#include "offers/tracking_query.h"
#include "offers/update_check.h"
#include "platform/http_text.h"
#include "platform/settings_store_utf16.h"

namespace offers {
namespace {

using platform::settings_text::Utf16ToUtf8Lenient;

std::string TextOf(std::string_view key) { return Utf16ToUtf8Lenient(app::GetText(key)); }

}  // namespace

PromoOffer DefaultPromoOffer() {
    PromoOffer offer;
    offer.text = TextOf("WERECOMMENT") + TextOf("CLICKTODOWNLOAD");
    offer.buttonText = TextOf("DOWNLODANDINSTALL");
    return offer;
}

std::string PromoEndpointUrl() {
    // The maker's site, as its download page names it.
    const std::string page = Utf16ToUtf8Lenient(app::texts::kDownloadPageAddress);
    const size_t hostEnd = page.find('/', page.find("://") + 3);
    return page.substr(0, hostEnd) + "/actions/promos.php";
}

PromoRequest MakePromoRequest() {
    PromoRequest request;
    request.address =
        PromoEndpointUrl() + "?" + BuildTrackingQuery("load_promo", CurrentTrackingFacts());
    request.blocked = app::GetSettings().blockedPromos;
    request.cacheFolder = PromoCacheFolder();
    return request;
}

PromoTransport HttpPromoTransport(std::stop_token stop, const std::filesystem::path& extraCaFile) {
    PromoTransport transport;
    transport.fetchText = [stop, extraCaFile](const std::string& url) {
        platform::HttpOptions options = PromotionRequestOptions();
        options.extraCaFile = extraCaFile;
        options.stop = stop;
        return platform::HttpGetText(url, options);
    };
    transport.fetchPicture = [stop,
                              extraCaFile](const std::string& url) -> std::optional<std::string> {
        platform::HttpOptions options = PromotionRequestOptions();
        options.extraCaFile = extraCaFile;
        options.stop = stop;
        options.maxResponseBytes = kMaxPromoPictureBytes;
        platform::HttpResponse response = platform::HttpGet(url, options);
        if (!response.ok) {
            app::LogEvent("offers.promo.picture", "picture not fetched: %s",
                          response.error.c_str());
            return std::nullopt;
        }
        return std::move(response.body);
    };
    return transport;
}

PromoLoadResult LoadPromotions(const PromoRequest& request, const PromoTransport& transport,
                               const PictureCheck& isUsablePicture) {
    PromoLoadResult result;
    const std::optional<PromoLine> line = ParsePromoLine(transport.fetchText(request.address));
    if (!line) return result;

    PromoOffer& offer = result.offer;
    offer.id = line->id;
    offer.text = line->text;
    offer.buttonText = line->buttonText;
    offer.imageUrl = line->imageUrl;
    offer.link = line->link;
    if (IsPromoBlocked(request.blocked, offer.id)) {
        result.status = PromoLoadResult::Status::Blocked;
        return result;
    }

    result.status = PromoLoadResult::Status::NoPicture;
    const std::string extension = PromoPictureExtension(offer.imageUrl);
    if (extension.empty()) {
        app::LogEvent("offers.promo.picture", "promotion %d: picture address refused",
                      static_cast<int>(offer.id));
        return result;
    }
    if (request.cacheFolder.empty()) return result;
    const std::string name = PromoPictureFileName(offer.id, extension);

    const std::optional<std::string> cached = ReadCachedPicture(request.cacheFolder, name);
    const auto usable = [&isUsablePicture](const std::string& bytes) {
        return !bytes.empty() && bytes.size() <= kMaxPromoPictureBytes && isUsablePicture(bytes);
    };
    if (!cached || !usable(*cached)) {
        const std::optional<std::string> picture = transport.fetchPicture(offer.imageUrl);
        if (!picture || !usable(*picture) ||
            !StoreCachedPicture(request.cacheFolder, name, *picture)) {
            return result;
        }
    }
    offer.localFile = request.cacheFolder / name;
    offer.loaded = true;
    result.status = PromoLoadResult::Status::Ready;
    return result;
}

void DeclinePromotion(const PromoOffer& offer, const OffersSettings& settings) {
    if (!offer.loaded || settings.record == nullptr) return;
    const BlockOutcome outcome = BlockPromo(settings.record->blockedPromos, offer.id);
    if (outcome == BlockOutcome::AlreadyThere) return;
    if (outcome == BlockOutcome::Added) settings.Save();
    RemoveCachedPicture(offer.localFile.parent_path(), offer.localFile.filename().string());
}

}  // namespace offers
