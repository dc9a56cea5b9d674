#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail {

// The header text with its encoded words ("=?charset?encoding?text?=", encoding B, Q or P, in
// either case) decoded and converted to UTF-8; the rest of the text is made UTF-8 as by
// EnsureUtf8. White space between two encoded words is dropped, and adjacent words of one
// charset are converted together, so a character split over two words survives. A word that
// cannot be decoded stays as it was written.
std::string DecodeHeaderText(std::string_view text);

// The length of the encoded word "=?charset?X?text?=" that starts at text[start], or 0 when none
// starts there. The charset holds no white space or control byte, X is one byte of the same kind
// (not "?"), and the text holds no line break and ends at its first "?", which "=" must follow.
// The scan stops where a word would break, so it never reads past the word it measures. Whether
// X is an encoding and the text decodes is not checked here.
size_t EncodedWordLength(std::string_view text, size_t start);

// One encoded word "=?UTF-8?B?...?=" holding the whole text (UTF-8), however long; never split
// or folded.
std::string EncodeHeaderWord(std::string_view text);

}  // namespace mail
