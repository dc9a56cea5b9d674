#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/http_transfer.h"

namespace platform {
namespace {

bool GlobalInitDone() {
    static std::once_flag once;
    static bool done = false;
    std::call_once(once, [] { done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return done;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// True for an absolute https address with a host.
bool IsHttpsUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    bool https = curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                 curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                 std::string_view(scheme) == "https" && host[0] != '\0';
    curl_free(scheme);
    curl_free(host);
    return https;
}

struct Sink {
    std::string* body;
    size_t cap;
    bool overflowed = false;
};

size_t StoreBody(char* data, size_t size, size_t count, void* context) {
    Sink& sink = *static_cast<Sink*>(context);
    const size_t bytes = size * count;
    if (bytes > sink.cap - sink.body->size()) {
        sink.overflowed = true;
        return 0;  // makes libcurl end the transfer
    }
    sink.body->append(data, bytes);
    return bytes;
}

int CheckStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::stop_token& stop = *static_cast<const std::stop_token*>(context);
    return stop.stop_requested() ? 1 : 0;
}

long Milliseconds(std::chrono::milliseconds value) {
    return static_cast<long>(std::max<int64_t>(value.count(), 1));
}

}  // namespace

namespace detail {

HttpResponse RunTransfer(const std::string& url, const HttpOptions& options,
                         const TransferSetup& setup) {
    HttpResponse response;
    if (!IsHttpsUrl(url)) {
        response.error = "Bad URL";
        return response;
    }
    std::unique_ptr<CURL, EasyDeleter> handle(GlobalInitDone() ? curl_easy_init() : nullptr);
    if (!handle) {
        response.error = "the HTTP client could not be set up";
        return response;
    }
    CURL* curl = handle.get();
    char reason[CURL_ERROR_SIZE] = {};
    Sink sink{&response.body, options.maxResponseBytes};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Replacing the bundle file leaves the system's certificate folder in use.
    if (!options.extraCaFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.extraCaFile.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StoreBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &options.stop);
    if (!options.userAgent.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    }
    if (setup) {
        response.error = setup(curl);
        if (!response.error.empty()) return response;
    }

    CURLcode code = curl_easy_perform(curl);
    response.curlCode = static_cast<int>(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "Response too large (over " + std::to_string(options.maxResponseBytes) + " bytes)";
        response.body.clear();
        return response;
    }
    if (code != CURLE_OK) {
        std::string why = reason[0] != '\0' ? reason : curl_easy_strerror(code);
        // The address was checked to be https, so only a redirect can lead elsewhere.
        if (code == CURLE_UNSUPPORTED_PROTOCOL) why = "redirect away from https refused";
        if (code == CURLE_ABORTED_BY_CALLBACK) why = "stopped";
        response.error = "Network error (" + std::to_string(response.curlCode) + "): " + why;
        return response;
    }
    if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace detail

HttpResponse HttpGet(const std::string& url, const HttpOptions& options) {
    return detail::RunTransfer(url, options, [](void* curl) {
        curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_HTTPGET, 1L);
        return std::string();
    });
}

}  // namespace platform
