#include "shell/intake/file_dialog_filter.h"

#include <algorithm>

namespace shell {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::vector<std::string> Patterns(std::string_view text) {
    std::vector<std::string> patterns;
    auto add = [&patterns](std::string pattern) {
        if (!pattern.empty() &&
            std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) {
            patterns.push_back(std::move(pattern));
        }
    };
    for (const std::string& part : Split(text, ';')) {
        std::string pattern = Trimmed(part);
        if (pattern == "*.*") pattern = "*";
        add(pattern);
    }
    const size_t given = patterns.size();
    for (size_t i = 0; i < given; ++i) {
        if (patterns[i].rfind("*.", 0) == 0) add(UpperAscii(patterns[i]));
    }
    return patterns;
}

// The description without a pattern list in brackets at its end, which Qt's form repeats.
std::string Description(std::string_view text) {
    std::string description = Trimmed(text);
    if (!description.empty() && description.back() == ')') {
        const size_t open = description.rfind('(');
        if (open != std::string::npos) description = Trimmed(description.substr(0, open));
    }
    return description;
}

}  // namespace

std::vector<std::string> FileDialogNameFilters(std::string_view filterText) {
    std::vector<std::string> parts = Split(filterText, '|');
    std::vector<std::string> filters;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::vector<std::string> patterns = Patterns(parts[i + 1]);
        if (patterns.empty()) continue;
        std::string filter = Description(parts[i]);
        if (filter.empty()) filter = patterns.front();
        filter += " (";
        for (size_t p = 0; p < patterns.size(); ++p) {
            if (p > 0) filter += ' ';
            filter += patterns[p];
        }
        filter += ')';
        filters.push_back(std::move(filter));
    }
    return filters;
}

}  // namespace shell
