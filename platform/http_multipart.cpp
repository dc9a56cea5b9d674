#include "platform/http_multipart.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/http_transfer.h"
#include "platform/secure_random.h"

namespace platform {
namespace {

constexpr std::string_view kBoundaryPrefix = "----CorvalentLogBoundary";
constexpr size_t kBoundaryRandomBytes = 12;
constexpr int kBoundaryDraws = 16;

bool IsHeaderSafe(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Keeps the first bytes of the answer and lets the rest go by, so that a long answer neither
// fills memory nor fails an upload the server took.
struct CappedSink {
    std::string body;
    size_t cap;
};

size_t KeepHead(char* data, size_t size, size_t count, void* context) {
    CappedSink& sink = *static_cast<CappedSink*>(context);
    const size_t bytes = size * count;
    const size_t room = sink.cap - std::min(sink.cap, sink.body.size());
    sink.body.append(data, std::min(bytes, room));
    return bytes;
}

}  // namespace

std::string BuildMultipartBody(const std::vector<FormPart>& parts, std::string_view boundary) {
    size_t size = 0;
    for (const FormPart& part : parts) {
        size += 128 + boundary.size() + part.name.size() + part.fileName.size() +
                part.contentType.size() + part.value.size() + part.bytes.size();
    }
    std::string body;
    body.reserve(size + boundary.size() + 8);
    for (const FormPart& part : parts) {
        body.append("--").append(boundary).append("\r\n");
        body.append("Content-Disposition: form-data; name=\"").append(part.name).append("\"");
        if (!part.fileName.empty()) body.append("; filename=\"").append(part.fileName).append("\"");
        body.append("\r\n");
        if (!part.contentType.empty()) {
            body.append("Content-Type: ").append(part.contentType).append("\r\n");
        }
        body.append("\r\n");
        body.append(part.fileName.empty() ? part.value : part.bytes);
        body.append("\r\n");
    }
    body.append("--").append(boundary).append("--\r\n");
    return body;
}

bool IsSafeFormPart(const FormPart& part) {
    return IsHeaderSafe(part.name) && IsHeaderSafe(part.fileName) && IsHeaderSafe(part.contentType);
}

bool BoundaryOccursInNoPart(const std::vector<FormPart>& parts, std::string_view boundary) {
    for (const FormPart& part : parts) {
        for (const std::string* field :
             {&part.name, &part.value, &part.fileName, &part.contentType, &part.bytes}) {
            if (field->find(boundary) != std::string::npos) return false;
        }
    }
    return true;
}

std::string ChooseMultipartBoundary(const std::vector<FormPart>& parts,
                                    const RandomBytesSource& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int draw = 0; draw < kBoundaryDraws; ++draw) {
        unsigned char bytes[kBoundaryRandomBytes];
        if (!random || !random(bytes, sizeof bytes)) return {};
        std::string boundary(kBoundaryPrefix);
        for (unsigned char byte : bytes) {
            boundary.push_back(kHex[byte >> 4]);
            boundary.push_back(kHex[byte & 0x0F]);
        }
        if (BoundaryOccursInNoPart(parts, boundary)) return boundary;
    }
    return {};
}

HttpResponse PostMultipart(const std::string& url, const std::vector<FormPart>& parts,
                           const UploadOptions& options) {
    return PostMultipart(url, parts, options, &FillSecureRandom);
}

HttpResponse PostMultipart(const std::string& url, const std::vector<FormPart>& parts,
                           const UploadOptions& options, const RandomBytesSource& random) {
    for (const FormPart& part : parts) {
        if (!IsSafeFormPart(part)) {
            HttpResponse refused;
            refused.error = "Bad form part";
            return refused;
        }
    }
    const std::string boundary = ChooseMultipartBoundary(parts, random);
    if (boundary.empty()) {
        HttpResponse refused;
        refused.error = "No random form boundary";
        return refused;
    }
    const std::string body = BuildMultipartBody(parts, boundary);
    const std::string contentType = "Content-Type: multipart/form-data; boundary=" + boundary;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    CappedSink sink{{}, options.http.maxResponseBytes};

    HttpResponse response = detail::RunTransfer(url, options.http, [&](void* handle) {
        CURL* curl = static_cast<CURL*>(handle);
        curl_slist* list = curl_slist_append(nullptr, contentType.c_str());
        // Without this libcurl would wait for a "100 Continue" before sending a large body.
        if (list != nullptr) list = curl_slist_append(list, "Expect:");
        headers.reset(list);
        if (!headers) return std::string("the HTTP client could not be set up");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        // A redirected POST would go on as a GET whose answer says nothing about the upload.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepHead);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(std::max<int64_t>(options.stallLimit.count(), 1)));
        return std::string();
    });
    response.body = std::move(sink.body);
    return response;
}

}  // namespace platform
