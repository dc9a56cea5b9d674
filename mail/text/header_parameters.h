#pragma once

#include <string>
#include <string_view>

namespace mail {

// The decoded value of a parameter of a structured header value (Content-Type,
// Content-Disposition), or an empty text when it is absent. The name is compared without regard
// to case. RFC 2231 continuations ("name*0", "name*1*", ...) numbered from 0 win over an extended
// value ("name*=charset'language'text"), which wins over a plain one; RFC 2047 words in plain and
// charset-less values are decoded. The result is UTF-8.
std::string GetHeaderParameter(std::string_view headerValue, std::string_view name);

struct ExtendedValue {
    std::string charset;  // empty when the value names none
    std::string text;     // still percent-encoded
};

// Splits an RFC 2231 value charset'language'text; the language is dropped. Without any "'" the
// whole value is the text.
ExtendedValue SplitExtendedValue(std::string_view value);

}  // namespace mail
