#pragma once

#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace platform {

// Fetches a small text document (a version file, a promotion line) with up to `attempts` GET
// requests, stopping at the first success. The answer is taken line by line: a line ends after
// "\n", "\r" bytes are dropped, a line longer than 4096 bytes is cut to that length (on a UTF-8
// character boundary) and every line is followed by "\n"; the whole is trimmed of white space at
// both ends. Empty when no attempt succeeded; lastError then says why the last one failed.
std::string HttpGetText(const std::string& url, const HttpOptions& options = {}, int attempts = 3,
                        std::string* lastError = nullptr);

// The line rules above applied to an answer's bytes.
std::string NormaliseTextAnswer(std::string_view body);

}  // namespace platform
