/*
 * Replaces unsafe MIME boundary texts throughout a message and rewrites single content header
 * fields in plain form. RenameBadBoundaries makes two passes over the text, first collecting bad
 * values from "boundary=" parameters into BadBoundaries, then finding the delimiter lines that use
 * them, and builds the new text from both lists. RebuildContentHeader takes one field through
 * ParseContentValue, JoinParameterSections and FormatParameter and returns it as a single line. It
 * writes boundary values unencoded, so that they still equal the text on the delimiter lines.
 */
#include "mail/message/content_header_repair.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"
#include "mail/text/header_parameters.h"
#include "mail/text/percent_decode.h"
#include "mail/text/text_helpers.h"

namespace mail {

// Splits a field value into the word before the first ";" and its parameters, in their written
// order and with duplicates kept. Lenient: an unclosed quote runs to the end of the value.
static ContentValue ParseContentValue(std::string_view value);

// Drops the bytes that a parameter name may not hold, so "na me" becomes "name"; the result may be
// empty.
static std::string KeepTokenChars(std::string_view name);

// Puts parameters split in the RFC 2231 way (name*0*, name*1, ...) back together as one UTF-8
// value under the bare name. Names without a star come first, in their own order; the joined ones
// follow, sorted by name.
static std::vector<ContentParameter> JoinParameterSections(
    const std::vector<ContentParameter>& parameters);

// No control byte but tab, no byte of 0x80 or above, no quote, apostrophe or backslash.
static bool IsSafeParameterValue(std::string_view value);

// Returns "; name="value"" ready to append, or nothing when the name or the value is empty. With
// `raw` the value is written as it is, so the caller must have made sure that it can stand between
// quotes.
static std::string FormatParameter(std::string_view name, std::string_view value, bool raw);

namespace {

// Differs from IsParameterNameByte only in allowing "/", which a type word such as text/plain
// needs.
bool IsTypeWordByte(char c) {
    return IsAsciiAlnum(c) || std::string_view("!#$%&*+-./^_`|~").find(c) != std::string_view::npos;
}

bool IsParameterNameByte(char c) {
    return IsAsciiAlnum(c) || std::string_view("!#$%&*+-.^_`|~").find(c) != std::string_view::npos;
}

// The first index at or after a position where one of the stop bytes stands. Positions asked
// for never decrease, so the last answer is reused until the search passes it and the text is
// read once however many values share one end.
class ForwardSearch {
public:
    ForwardSearch(std::string_view text, std::string_view stops) : text_(text), stops_(stops) {}

    size_t From(size_t position) {
        // Once nothing was found, nothing can be found further on either, so npos is kept for
        // good. In "a;b;c" with stop ";", From(0) searches and gives 1, From(1) reuses it, and
        // From(2) searches again and gives 3.
        if (!searched_ || (found_ != std::string_view::npos && position > found_)) {
            found_ = text_.find_first_of(stops_, position);
            searched_ = true;
        }
        return found_;
    }

private:
    std::string_view text_;
    std::string_view stops_;
    bool searched_ = false;
    size_t found_ = 0;
};

// A byte range of the message text, end not included, whose place NewName(index) takes.
struct Replacement {
    size_t begin = 0;
    size_t end = 0;
    size_t index = 0;  // in the list of bad boundaries
};

std::string_view WithoutTrailingPadding(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The distinct bad boundary texts in the order of first appearance. The texts point into the
// message text, which must stay unchanged while this list is used.
class BadBoundaries {
public:
    struct Delimiter {
        size_t index = 0;
        size_t length = 0;  // of the boundary text on the line
    };

    bool empty() const { return texts_.empty(); }

    // Returns the index of a boundary, entering it if it is new, so equal texts share one index
    // and thereby one new name. Texts that differ only in trailing blanks are distinct entries of
    // one group, chained through nextInGroup_ from the first entry that the map holds; a new one
    // is hung on the chain's end.
    size_t Add(std::string_view boundary) {
        auto [group, added] =
            firstByUnpaddedForm_.try_emplace(WithoutTrailingPadding(boundary), texts_.size());
        size_t last = kNone;
        if (!added) {
            for (size_t index = group->second; index != kNone; index = nextInGroup_[index]) {
                if (texts_[index] == boundary) return index;
                last = index;
            }
        }
        const size_t index = texts_.size();
        texts_.push_back(boundary);
        nextInGroup_.push_back(kNone);
        if (last != kNone) nextInGroup_[last] = index;
        return index;
    }

    std::string NewName(size_t index) const {
        // Large enough for any index and length: 16 letters, two numbers of up to 20 digits, the
        // underscore and the final zero come to 58 bytes. The name holds only letters, digits and
        // "_", so it is a safe value and needs no quotes.
        char name[64];
        std::snprintf(name, sizeof name, "MailvaneBoundary%zu_%zu", index, texts_[index].size());
        return name;
    }

    // The bad boundary that the text after a line's leading "--" delimits: the boundary, then
    // "--" or nothing, then blanks up to the line's end.
    std::optional<Delimiter> FindDelimiter(std::string_view rest) const {
        const std::string_view trimmed = WithoutTrailingPadding(rest);
        // The whole text is tried first, so a boundary that itself ends in "--" is not taken for a
        // closing delimiter. For the rest x"y-- the key x"y-- is tried, then x"y; the length found
        // is 3, so the closing "--" stays in the text.
        if (auto found = Find(rest, trimmed)) return found;
        if (trimmed.ends_with("--")) {
            return Find(rest, WithoutTrailingPadding(trimmed.substr(0, trimmed.size() - 2)));
        }
        return std::nullopt;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // A boundary may itself end in blanks, so the boundaries are grouped by their form without
    // them, and each one of the group is checked against the line.
    std::optional<Delimiter> Find(std::string_view rest, std::string_view key) const {
        auto group = firstByUnpaddedForm_.find(key);
        if (group == firstByUnpaddedForm_.end()) return std::nullopt;
        std::optional<Delimiter> longest;
        for (size_t index = group->second; index != kNone; index = nextInGroup_[index]) {
            const std::string_view boundary = texts_[index];
            if (!rest.starts_with(boundary)) continue;
            std::string_view tail = rest.substr(boundary.size());
            if (tail.starts_with("--")) tail.remove_prefix(2);
            if (!WithoutTrailingPadding(tail).empty()) continue;
            // Several members of a group can fit one line: with boundaries x"y and x"y followed by
            // a blank, a line ending in that blank fits both. The longest is taken, as it accounts
            // for most of the line.
            if (!longest || boundary.size() > longest->length) longest = {index, boundary.size()};
        }
        return longest;
    }

    std::vector<std::string_view> texts_;
    std::vector<size_t> nextInGroup_;
    // The keys are views into the message text, just as texts_ are.
    std::unordered_map<std::string_view, size_t> firstByUnpaddedForm_;
};

}  // namespace

// An empty value passes, so callers that care test for it themselves.
bool IsSafeParameterValue(std::string_view value) {
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\t') continue;
        if (c < 0x20 || c == 0x7F || c >= 0x80 || c == '"' || c == '\'' || c == '\\') return false;
    }
    return true;
}

namespace {

// The value after every "boundary=" of the text (in any letter case, anywhere) that is not a safe
// value, entered into the list of bad boundaries.
std::vector<Replacement> FindBadBoundaryValues(std::string_view text, BadBoundaries& bad) {
    // Offsets found in the lowered copy are used on the text itself, which works only as long as
    // lowering keeps every byte in its place.
    const std::string lower = ToLowerAscii(text);
    constexpr std::string_view kKey = "boundary=";
    std::vector<Replacement> found;
    ForwardSearch quotes(text, "\"");
    ForwardSearch valueEnds(text, ";\r\n");
    size_t trimmedFor = std::string::npos;  // the value end whose trailing blanks were trimmed
    size_t trimmedEnd = 0;
    size_t search = 0;
    for (;;) {
        const size_t match = lower.find(kKey, search);
        if (match == std::string::npos) break;
        const size_t start = match + kKey.size();
        size_t begin = start;
        size_t end;
        if (start < text.size() && text[start] == '"') {
            // An unclosed quote ends the search.
            end = quotes.From(start + 1);
            if (end == std::string::npos) break;
            ++begin;
        } else {
            // An unquoted value runs to the next ";" or line end, or else to the end of the text.
            end = valueEnds.From(start);
            if (end == std::string::npos) end = text.size();
            // Many matches can share one value end: its trailing blanks are trimmed once.
            if (trimmedFor != end) {
                trimmedFor = end;
                trimmedEnd = end;
                while (trimmedEnd > start && IsAsciiSpace(text[trimmedEnd - 1])) --trimmedEnd;
            }
            while (begin < end && IsAsciiSpace(text[begin])) ++begin;
            // trimmedEnd was worked out for the first match with this end and can lie before the
            // begin of a later one; the max then makes that value empty instead of letting end -
            // begin wrap around.
            end = std::max(begin, std::min(end, trimmedEnd));
        }
        const std::string_view value = text.substr(begin, end - begin);
        if (!value.empty() && !IsSafeParameterValue(value)) {
            found.push_back({begin, end, bad.Add(value)});
        }
        // Goes on right behind the "=", not behind the value, so a "boundary=" inside another
        // value is found as well. The ranges may therefore overlap, and RenameBadBoundaries sorts
        // that out.
        search = start;
    }
    return found;
}

// The boundary on every delimiter line of a bad boundary.
std::vector<Replacement> FindBadDelimiters(std::string_view text, const BadBoundaries& bad) {
    std::vector<Replacement> found;
    for (size_t lineStart = 0; lineStart < text.size();) {
        size_t lineEnd = text.find('\n', lineStart);
        const size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        if (lineEnd == std::string::npos) lineEnd = text.size();
        // Takes the CR of a CRLF off the line, so that it is not held against the blanks allowed
        // after a boundary.
        if (lineEnd > lineStart && text[lineEnd - 1] == '\r') --lineEnd;
        if (text.compare(lineStart, 2, "--") == 0 && lineEnd >= lineStart + 2) {
            const size_t begin = lineStart + 2;
            if (auto delimiter = bad.FindDelimiter(text.substr(begin, lineEnd - begin))) {
                found.push_back({begin, begin + delimiter->length, delimiter->index});
            }
        }
        lineStart = next;
    }
    return found;
}

}  // namespace

void RenameBadBoundaries(std::string& text) {
    // This view and the texts in `bad` point into `text`, so the text is left alone until the swap
    // at the end.
    const std::string_view all(text);
    BadBoundaries bad;
    const std::vector<Replacement> inParameters = FindBadBoundaryValues(all, bad);
    if (bad.empty()) return;
    const std::vector<Replacement> onDelimiterLines = FindBadDelimiters(all, bad);

    // Both lists are in text order; where two overlap, the earlier one is taken.
    std::vector<Replacement> replacements;
    replacements.reserve(inParameters.size() + onDelimiterLines.size());
    // For equal starts std::merge puts the parameter's entry ahead of the delimiter line's.
    std::merge(inParameters.begin(), inParameters.end(), onDelimiterLines.begin(),
               onDelimiterLines.end(), std::back_inserter(replacements),
               [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (const Replacement& r : replacements) {
        // Skips a range that starts inside one already replaced. In boundary=boundary=é (é as two
        // UTF-8 bytes) the first value covers bytes 9 to 19 and the second starts at 18; after the
        // first, copied is 20 and the second is passed over.
        if (r.begin < copied) continue;
        out.append(all.substr(copied, r.begin - copied));
        out += bad.NewName(r.index);
        copied = r.end;
    }
    out.append(all.substr(copied));
    text.swap(out);
}

ContentValue ParseContentValue(std::string_view value) {
    ContentValue result;
    size_t pos = 0;
    bool inQuotes = false;
    // A ";" inside quotes does not end the type word.
    while (pos < value.size() && (inQuotes || value[pos] != ';')) {
        if (value[pos] == '"') inQuotes = !inQuotes;
        ++pos;
    }
    result.typeWord = TrimSpace(value.substr(0, pos));
    while (pos < value.size()) {
        // Each round starts with pos on a ";", since both value branches below leave it on the
        // next one or at the end. For text/plain; name="a;b"; x the rounds give name with the
        // value a;b, then x, which ends the loop.
        ++pos;  // the ";"
        while (pos < value.size() && IsAsciiSpace(value[pos])) ++pos;
        size_t nameEnd = value.find_first_of("=;", pos);
        // A last piece with neither "=" nor ";" after it is dropped. A name followed directly by
        // ";" is kept with an empty value, which FormatParameter later leaves out.
        if (nameEnd == std::string_view::npos) break;
        std::string name = TrimSpace(value.substr(pos, nameEnd - pos));
        pos = nameEnd;
        std::string parameterValue;
        if (value[pos] == '=') {
            ++pos;
            while (pos < value.size() && IsAsciiSpace(value[pos])) ++pos;
            if (pos < value.size() && value[pos] == '"') {
                ++pos;
                while (pos < value.size() && value[pos] != '"') {
                    // A backslash is dropped and the byte after it taken as it is, so an escaped
                    // quote does not end the value.
                    if (value[pos] == '\\' && pos + 1 < value.size()) ++pos;
                    parameterValue.push_back(value[pos++]);
                }
                // Whatever stands between the closing quote and the next ";" is ignored.
                size_t next = value.find(';', pos);
                pos = next == std::string_view::npos ? value.size() : next;
            } else {
                size_t next = value.find(';', pos);
                if (next == std::string_view::npos) next = value.size();
                parameterValue = TrimSpace(value.substr(pos, next - pos));
                pos = next;
            }
        }
        if (!name.empty())
            result.parameters.push_back({std::move(name), std::move(parameterValue)});
    }
    return result;
}

std::vector<ContentParameter> JoinParameterSections(
    const std::vector<ContentParameter>& parameters) {
    struct Section {
        std::string value;
        bool extended = false;
    };
    std::vector<ContentParameter> joined;
    // The inner map orders sections by number, so they join correctly however the header lists
    // them, and section 10 comes after section 2.
    std::map<std::string, std::map<long, Section>> sectioned;
    for (const auto& parameter : parameters) {
        size_t star = parameter.name.find('*');
        if (star == std::string::npos) {
            joined.push_back(parameter);
            continue;
        }
        std::string base = parameter.name.substr(0, star);
        std::string rest = parameter.name.substr(star + 1);
        Section section{parameter.value, false};
        if (!rest.empty() && rest.back() == '*') {
            section.extended = true;
            rest.pop_back();
        }
        long number = 0;
        // A bare name* is one extended value and counts as section 0. For name*1* the last star
        // has been taken off above, which leaves "1" to be read as the number.
        if (parameter.name.size() == star + 1) {
            section.extended = true;
        } else {
            number = std::strtol(rest.c_str(), nullptr, 10);
        }
        // When a section number is repeated, the last one wins.
        sectioned[base][number] = std::move(section);
    }
    for (const auto& [base, sections] : sectioned) {
        std::string value;
        std::string charset;
        bool first = true;
        for (const auto& [number, section] : sections) {
            std::string_view piece = section.value;
            // Only the first section can carry a charset in front of its text; later extended ones
            // are just percent-decoded, and plain ones are taken literally.
            if (section.extended && first) {
                ExtendedValue split = SplitExtendedValue(piece);
                charset = std::move(split.charset);
                value += PercentDecode(split.text);
            } else if (section.extended) {
                value += PercentDecode(piece);
            } else {
                value += piece;
            }
            first = false;
        }
        // Converted only after joining, because a character can be split between sections: %C3 in
        // section 0 and %A9 in section 1 form a valid UTF-8 é only together.
        joined.push_back({base, CharsetToUtf8(value, charset)});
    }
    return joined;
}

std::string KeepTokenChars(std::string_view name) {
    std::string kept;
    for (char c : name) {
        if (IsParameterNameByte(c)) kept.push_back(c);
    }
    return kept;
}

std::string FormatParameter(std::string_view name, std::string_view value, bool raw) {
    std::string written = KeepTokenChars(name);
    if (written.empty() || value.empty()) return {};
    std::string shown(value);
    if (!raw && !IsSafeParameterValue(shown)) shown = EncodeHeaderWord(EnsureUtf8(shown));
    return "; " + written + "=\"" + shown + "\"";
}

std::string RebuildContentHeader(const HeaderField& field, NormalizerMode mode) {
    const bool isContentType = ToLowerAscii(field.name) == "content-type";
    ContentValue content = ParseContentValue(field.value);
    bool cleanType = !content.typeWord.empty();
    for (char c : content.typeWord) cleanType = cleanType && IsTypeWordByte(c);
    // One unfit byte discards the whole word: "text plain" in a Content-Type field becomes
    // application/octet-stream. Any field other than Content-Type gets "attachment" instead.
    if (!cleanType) content.typeWord = isContentType ? "application/octet-stream" : "attachment";

    std::string line = field.name + ": " + content.typeWord;
    for (const auto& parameter : JoinParameterSections(content.parameters)) {
        std::string lowerName = ToLowerAscii(KeepTokenChars(parameter.name));
        bool isBoundary = lowerName == "boundary";
        bool isCharset = lowerName == "charset";
        bool cleanCharset = isCharset && IsSafeParameterValue(parameter.value);
        // kStrip keeps nothing but the boundary and a safe charset: from text/plain;
        // charset=utf-8; name=a.txt it leaves text/plain; charset="utf-8". In the other modes
        // a.txt stays too, but an unsafe charset is dropped in every mode.
        if (mode == NormalizerMode::kStrip && !isBoundary && !cleanCharset) continue;
        if (isCharset && !cleanCharset) continue;
        // The boundary goes in raw because an encoded word would no longer equal the delimiter
        // lines. Other values are encoded when they are not safe.
        line += FormatParameter(parameter.name, parameter.value, isBoundary || cleanCharset);
    }
    return line;
}

}  // namespace mail
