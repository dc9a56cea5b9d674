/*
 * Finds one parameter in a structured header value and returns its text as UTF-8. A single pass
 * cuts the value into pieces and files those that match the name under three forms: plain,
 * extended and numbered sections. The choice between the forms comes only after the pass, so the
 * order of the pieces does not decide which form wins; within one form the first of several
 * duplicates is kept. Percent-decoding yields raw bytes, and the charset conversion follows as the
 * last step.
 */
#include "mail/text/header_parameters.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"
#include "mail/text/percent_decode.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

struct Section {
    // Without its outer quotes; still percent-encoded when encoded is true.
    std::string value;
    bool encoded = false;
};

// The ";"-separated pieces of a header value; a ";" between double quotes belongs to its piece.
std::vector<std::string_view> SplitPieces(std::string_view value) {
    // The pieces are views into value. There is at least one, even for an empty value, and an
    // unclosed quote leaves the whole remainder in the last piece.
    std::vector<std::string_view> pieces;
    bool inQuotes = false;
    size_t start = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') {
            inQuotes = !inQuotes;
        } else if (value[i] == ';' && !inQuotes) {
            pieces.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(value.substr(start));
    return pieces;
}

bool IsSectionNumber(std::string_view digits) {
    // At most three digits keep the number within 0 to 999, so the later atoi cannot overflow.
    if (digits.empty() || digits.size() > 3) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string JoinSections(const std::map<int, Section>& sections) {
    std::string joined;
    std::string charset;
    int expected = 0;
    for (const auto& [number, section] : sections) {
        // The map iterates in numeric order, so the first gap ends the value: sections 0, 1 and 3
        // give only 0 and 1.
        if (number != expected) break;
        ++expected;
        if (!section.encoded) {
            joined += section.value;
        } else if (number == 0) {
            // Only section 0 carries the charset prefix. "utf-8''a%20" followed by a plain section
            // "b" joins to "a b" with charset "utf-8".
            ExtendedValue first = SplitExtendedValue(section.value);
            charset = std::move(first.charset);
            joined += PercentDecode(first.text);
        } else {
            joined += PercentDecode(section.value);
        }
    }
    // Converting after the join keeps a multi-byte character whole when its bytes lie in two
    // sections.
    return charset.empty() ? DecodeHeaderText(joined) : CharsetToUtf8(joined, charset);
}

}  // namespace

ExtendedValue SplitExtendedValue(std::string_view value) {
    const size_t first = value.find('\'');
    if (first == std::string_view::npos) return {"", std::string(value)};
    const size_t second = value.find('\'', first + 1);
    // With a single "'", what precedes it is still the charset and the rest is the text.
    const size_t textStart = second == std::string_view::npos ? first + 1 : second + 1;
    return {std::string(value.substr(0, first)), std::string(value.substr(textStart))};
}

std::string GetHeaderParameter(std::string_view headerValue, std::string_view name) {
    const std::string lowerName = ToLowerAscii(name);
    std::optional<std::string> plain;
    std::optional<std::string> extended;
    std::map<int, Section> sections;

    for (std::string_view piece : SplitPieces(headerValue)) {
        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string pieceName = ToLowerAscii(TrimSpaceView(piece.substr(0, equals)));
        std::string_view value = TrimSpaceView(piece.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (pieceName == lowerName) {
            if (!plain) plain = std::string(value);
            continue;
        }
        // An equal name was handled above, so a name with this prefix is longer and the index is
        // in range.
        if (!pieceName.starts_with(lowerName) || pieceName[lowerName.size()] != '*') continue;
        std::string_view rest = std::string_view(pieceName).substr(lowerName.size() + 1);
        if (rest.empty()) {
            if (!extended) extended = std::string(value);
            continue;
        }
        const bool encoded = rest.back() == '*';
        if (encoded) rest.remove_suffix(1);
        if (!IsSectionNumber(rest)) continue;
        const int number = std::atoi(std::string(rest).c_str());
        sections.try_emplace(number, Section{std::string(value), encoded});
    }

    // Sections that do not start at 0 are ignored, and the extended or plain value is used
    // instead.
    if (!sections.empty() && sections.begin()->first == 0) return JoinSections(sections);
    if (extended) {
        ExtendedValue split = SplitExtendedValue(*extended);
        std::string decoded = PercentDecode(split.text);
        return split.charset.empty() ? EnsureUtf8(decoded) : CharsetToUtf8(decoded, split.charset);
    }
    if (plain) return DecodeHeaderText(*plain);
    return {};
}

}  // namespace mail
