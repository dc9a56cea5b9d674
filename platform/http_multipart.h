#pragma once

// The multipart/form-data POST of the program's HTTP client (platform/http_client.h): https
// only, with a random boundary that occurs in none of the parts, success only on a 2xx answer.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"

namespace platform {

// One field of a form. A part with a file name is a file and carries bytes; any other part
// carries value.
struct FormPart {
    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;  // empty: no Content-Type line
    std::string bytes;
};

// The body: per part "--<boundary>" CRLF, "Content-Disposition: form-data; name="<name>"" with
// "; filename="<file name>"" for a file, CRLF, "Content-Type: <type>" CRLF when a type is given,
// CRLF, the bytes or the value, CRLF; then "--<boundary>--" CRLF.
std::string BuildMultipartBody(const std::vector<FormPart>& parts, std::string_view boundary);

// Names, file names and content types go into header lines: one holding a double quote or a
// control character is refused.
bool IsSafeFormPart(const FormPart& part);

// True when the boundary occurs in no name, value, file name, content type or bytes.
bool BoundaryOccursInNoPart(const std::vector<FormPart>& parts, std::string_view boundary);

// Fills a buffer with random bytes; false when it cannot.
using RandomBytesSource = std::function<bool(void* buffer, size_t size)>;

// "----CorvalentLogBoundary" and 24 random hex digits, drawn again while the result occurs in a
// part; empty when the source fails or no free boundary was drawn.
std::string ChooseMultipartBoundary(const std::vector<FormPart>& parts,
                                    const RandomBytesSource& random);

struct UploadOptions {
    // connectTimeout and totalTimeout, the user agent, the trusted CA file and the stop request
    // as for any request. An answer beyond maxResponseBytes is not kept, and does not make the
    // upload fail: only the status judges it. Redirects are never followed: a 3xx is a failure.
    HttpOptions http = DefaultHttp();
    // The upload ends when less than a byte a second moved, either way, for this long.
    std::chrono::seconds stallLimit{120};

    static HttpOptions DefaultHttp() {
        HttpOptions options;
        options.connectTimeout = std::chrono::milliseconds(15000);
        options.totalTimeout = std::chrono::hours(1);
        options.maxResponseBytes = 64 * 1024;
        return options;
    }
};

// Posts the parts as one multipart/form-data request. Errors as HttpGet's, and "Bad form part"
// for a part IsSafeFormPart refuses, "No random form boundary" when no boundary could be drawn.
HttpResponse PostMultipart(const std::string& url, const std::vector<FormPart>& parts,
                           const UploadOptions& options = {});
// The same with the boundary's random source given (tests).
HttpResponse PostMultipart(const std::string& url, const std::vector<FormPart>& parts,
                           const UploadOptions& options, const RandomBytesSource& random);

}  // namespace platform
