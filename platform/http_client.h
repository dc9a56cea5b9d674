#pragma once

// The program's one HTTP client, over libcurl. Every request is https only (redirects included),
// with the server's certificate and name verified, connect and total time-outs, and a cap on the
// size of the answer. Only a 2xx answer that arrived whole counts as success. Requests block the
// calling thread: make them from worker threads only.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <stop_token>
#include <string>

namespace platform {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds totalTimeout{120000};
    // A longer answer is a failure; nothing beyond the cap is kept.
    size_t maxResponseBytes = 1024 * 1024;
    long maxRedirects = 5;
    // Sent as the User-Agent header when not empty.
    std::string userAgent;
    // A PEM file of CA certificates to trust besides the system's (tests use their own).
    std::filesystem::path extraCaFile;
    // A stop request ends the transfer early (the result is then a failure).
    std::stop_token stop;
};

struct HttpResponse {
    bool ok = false;    // a 2xx status and the whole body
    long status = 0;    // the status of the last answer; 0 when none came
    int curlCode = 0;   // libcurl's result; 0 when the transfer itself went through
    std::string body;   // the answer (also of a non-2xx status), at most maxResponseBytes
    std::string error;  // empty on success; else a text fit for the log or the user
};

// Error texts: "Bad URL" for an address that is not https or cannot be parsed, "HTTP <status>"
// for an answer outside 2xx, "Network error (<libcurl code>): <reason>" when the transfer
// failed, among them a time-out, a certificate that does not verify and a redirect away from
// https; "Response too large (over <cap> bytes)" when the answer exceeds the cap.
HttpResponse HttpGet(const std::string& url, const HttpOptions& options = {});

}  // namespace platform
