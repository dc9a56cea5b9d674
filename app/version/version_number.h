#pragma once

// Program versions as published on the maker's version file: one to four dot-separated numbers
// of one to five digits each ("1.7", "1.10", "2.0.3"). Versions compare number by number, a
// missing number counting as 0, so "1.10" is newer than "1.7" and "1.7" equals "1.7.0".

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace app {

struct Version {
    std::array<unsigned, 4> parts{};  // missing parts are 0
    int count = 0;                    // how many were written

    // The first number: an update whose first number is higher is a major update.
    unsigned major() const { return parts[0]; }
    std::strong_ordering operator<=>(const Version& other) const { return parts <=> other.parts; }
    bool operator==(const Version& other) const { return parts == other.parts; }
};

// The version the text spells, white space at either end ignored; nullopt for anything else
// (signs, exponents, hexadecimal, "inf", letters, an error page).
std::optional<Version> ParseVersion(std::string_view text);

}  // namespace app
