/*
 * Turns the program's arguments into a map from option name to values and answers lookups on it.
 * Both Parse overloads end in the span version, which rebuilds the map from scratch. The queries
 * read only what the last parse left, so before the first one they find nothing.
 */
#include "app/command_line/command_line_options.h"

#include <stdexcept>

namespace app {

// The size test comes first so that token[1] exists. "-" and "-5" are values, "-x" and "--5" are
// names.
bool CommandLineOptions::IsOptionName(std::string_view token) {
    return token.size() > 1 && token[0] == '-' && !(token[1] >= '0' && token[1] <= '9');
}

int CommandLineOptions::Parse(std::span<const std::string> arguments) {
    options.clear();
    tokenCount = static_cast<int>(arguments.size());
    // end() means no option has been seen yet; std::map keeps iterators valid across insertions.
    auto current = options.end();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& token = arguments[i];
        if (!IsOptionName(token)) {
            if (current != options.end()) current->second.push_back(token);
            continue;
        }
        std::vector<std::string> values;
        if (i + 1 < arguments.size() && !IsOptionName(arguments[i + 1])) {
            // "-a 1 2 -b" gives -a the values 1 and 2, and -b an empty list.
            values.push_back(arguments[++i]);
        }
        // A repeated option keeps its first entry; later values still go to it.
        current = options.try_emplace(token, std::move(values)).first;
    }
    return static_cast<int>(options.size());
}

int CommandLineOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // A std::string must not be built from null, so a null element becomes an empty token that
    // still counts.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return Parse(arguments);
}

bool CommandLineOptions::HasOption(std::string_view name) const {
    return options.find(name) != options.end();
}

int CommandLineOptions::GetValueCount(std::string_view name) const {
    const auto found = options.find(name);
    return found == options.end() ? -1 : static_cast<int>(found->second.size());
}

// The reference points into the map, so the next Parse invalidates it.
const std::string& CommandLineOptions::GetValue(std::string_view name, size_t index) const {
    const auto found = options.find(name);
    if (found == options.end() || index >= found->second.size()) {
        throw std::out_of_range("command-line option value absent");
    }
    return found->second[index];
}

std::string CommandLineOptions::GetValueOr(std::string_view name, size_t index,
                                           std::string_view fallback) const {
    const auto found = options.find(name);
    if (found == options.end() || index >= found->second.size()) return std::string(fallback);
    return found->second[index];
}

}  // namespace app
