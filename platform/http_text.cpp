#include "platform/http_text.h"

#include <string_view>

namespace platform {
namespace {

constexpr size_t kMaxLineBytes = 4096;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void AppendLine(std::string& text, std::string_view line) {
    std::string cleaned;
    cleaned.reserve(line.size());
    for (char c : line) {
        if (c != '\r') cleaned.push_back(c);
    }
    if (cleaned.size() > kMaxLineBytes) {
        size_t cut = kMaxLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(cleaned[cut]) & 0xC0) == 0x80) --cut;
        cleaned.resize(cut);
    }
    text += cleaned;
    text += '\n';
}

}  // namespace

std::string NormaliseTextAnswer(std::string_view body) {
    std::string text;
    while (!body.empty()) {
        size_t end = body.find('\n');
        size_t length = end == std::string_view::npos ? body.size() : end;
        AppendLine(text, body.substr(0, length));
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
    }
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string HttpGetText(const std::string& url, const HttpOptions& options, int attempts,
                        std::string* lastError) {
    std::string error;
    for (int attempt = 0; attempt < attempts && !options.stop.stop_requested(); ++attempt) {
        HttpResponse response = HttpGet(url, options);
        if (response.ok) {
            if (lastError) lastError->clear();
            return NormaliseTextAnswer(response.body);
        }
        error = std::move(response.error);
    }
    if (lastError) *lastError = error;
    return {};
}

}  // namespace platform
