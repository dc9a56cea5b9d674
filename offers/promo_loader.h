#pragma once

// Fetching the maker's promotion and its picture. LoadPromotions blocks on the network: run it on
// a worker thread. Everything it needs of the settings is copied in beforehand on the
// user-interface thread (MakePromoRequest).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "offers/blocked_promos.h"
#include "offers/offers_settings.h"

namespace offers {

// One promotion as the dialog shows it.
struct PromoOffer {
    bool loaded = false;  // the picture is in the cache
    int32_t id = 0;
    std::string text;        // HTML, not yet sanitised
    std::string buttonText;  // caption of the dialog and its action button
    std::string imageUrl;
    std::filesystem::path localFile;  // the cached picture
    std::string link;
};

// A promotion before anything was read: the built-in texts, nothing else.
PromoOffer DefaultPromoOffer();

struct PromoRequest {
    std::string address;  // the endpoint with its tracking query
    BlockedPromos blocked{};
    std::filesystem::path cacheFolder;  // empty: no safe place for the picture
};

// The request for the program's endpoint: the tracking query of "load_promo", the settings'
// blocked list and the user's cache folder. User-interface thread.
PromoRequest MakePromoRequest();

// The built-in promotion endpoint (https, "/actions/promos.php").
std::string PromoEndpointUrl();

// The network behind the loader; tests put their own here.
struct PromoTransport {
    // The answer's text as platform::HttpGetText gives it; empty on failure.
    std::function<std::string(const std::string& url)> fetchText;
    // The picture's bytes; nullopt on failure or above kMaxPromoPictureBytes.
    std::function<std::optional<std::string>(const std::string& url)> fetchPicture;
};

// https with the offers' caps and time-outs; a stop request ends a request early (extraCaFile
// for tests).
PromoTransport HttpPromoTransport(std::stop_token stop = {},
                                  const std::filesystem::path& extraCaFile = {});

struct PromoLoadResult {
    enum class Status {
        NoOffer,    // no answer, or not a promotion line
        Blocked,    // the user declined this promotion for good
        NoPicture,  // the picture address is refused or the picture could not be had
        Ready,      // offer.loaded: the dialog can show it
    };
    Status status = Status::NoOffer;
    PromoOffer offer = DefaultPromoOffer();
};

// Whether bytes decode as a picture the dialog can show; the dialog's side, which decodes
// pictures, gives it.
using PictureCheck = std::function<bool(const std::string& bytes)>;

// Reads the promotion line, checks the blocked list, and brings the picture into the cache: a
// cached picture that still passes the check is used again, else it is downloaded (at most 5 MB,
// a png, jpg, jpeg, gif or bmp address over https) and kept when it passes. Blocks.
PromoLoadResult LoadPromotions(const PromoRequest& request, const PromoTransport& transport,
                               const PictureCheck& isUsablePicture);

// Declines the promotion for good (the decline button): a loaded promotion's number goes into the
// blocked list, which is saved, and its picture is removed; with the list full only the picture
// goes; a number already there (0 included) changes nothing.
void DeclinePromotion(const PromoOffer& offer, const OffersSettings& settings);

}  // namespace offers
