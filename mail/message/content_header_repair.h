#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/mime/text_lines.h"

namespace mail {

// Repair of the fields that describe MIME structure: boundaries and Content-Type /
// Content-Disposition values.

enum class NormalizerMode { kRepair = 0, kStrip = 1 };

struct ContentParameter {
    std::string name;
    std::string value;
};

struct ContentValue {
    std::string typeWord;
    std::vector<ContentParameter> parameters;
};

// Renames every boundary whose text is not a safe value to "MailvaneBoundary<index>_<length>"
// (index in the order of first appearance), in one pass: the value after each "boundary=" and the
// boundary on each delimiter line (a line of "--", the boundary, "--" or nothing, and blanks).
// The same text anywhere else, in a body say, is left alone.
void RenameBadBoundaries(std::string& text);

// The field rebuilt as one line (without line break): a clean type word, RFC 2231 sections
// joined, every value quoted, unsafe values as one encoded word. Strip mode keeps only the
// boundary and a clean charset.
std::string RebuildContentHeader(const HeaderField& field, NormalizerMode mode);

}  // namespace mail
