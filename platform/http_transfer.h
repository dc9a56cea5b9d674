#pragma once

// The shared core of the HTTP client's requests (platform/http_client.h); each kind of request
// adds its own settings to the prepared libcurl handle.

#include <functional>
#include <string>

#include "platform/http_client.h"

namespace platform::detail {

// Given the CURL* handle with every common setting made, sets what the request itself needs
// (method, body, headers). Whatever it points the handle at must outlive RunTransfer. Returns an
// empty text, or an error that ends the request before it goes out.
using TransferSetup = std::function<std::string(void* curl)>;

// Checks the address (https only), prepares a handle with TLS verification, https-only
// redirects, time-outs, the size cap and the stop request, lets setup add its part, runs the
// transfer and judges the answer.
HttpResponse RunTransfer(const std::string& url, const HttpOptions& options,
                         const TransferSetup& setup);

}  // namespace platform::detail
