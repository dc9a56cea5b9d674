#pragma once

// The program's command-line options: each argument is one token. A token longer than one
// character that begins with "-" and whose second character is no decimal digit is an option
// name (so "-5" is a value); the token after an option name is its first value unless it is an
// option name itself, and later values go to the last option. Values before the first option are
// dropped. Nothing of an argument is stripped or unquoted: argv holds the arguments as given.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class CommandLineOptions {
public:
    // Empties the options and parses the arguments after the program's name; returns the
    // number of options.
    int Parse(std::span<const std::string> arguments);
    // The same for main()'s argv, whose first element (the program) is skipped.
    int Parse(int argc, const char* const* argv);

    bool HasOption(std::string_view name) const;
    // The number of values of the option; -1 when it was not given.
    int GetValueCount(std::string_view name) const;
    // The value at the index; std::out_of_range when the option or that value is absent.
    const std::string& GetValue(std::string_view name, size_t index) const;
    // The value at the index, or the fallback when the option or that value is absent.
    std::string GetValueOr(std::string_view name, size_t index, std::string_view fallback) const;

    static bool IsOptionName(std::string_view token);

    // Option names (with their "-", case-sensitive) and their values.
    std::map<std::string, std::vector<std::string>, std::less<>> options;
    // The number of tokens of the last parse: more than 0 means a command-line run.
    int tokenCount = 0;
};

}  // namespace app
