#pragma once

#include <cstdint>
#include <optional>

namespace mail {

// The Windows ANSI code page of a locale id (LCID), as Windows assigns it to the locale's
// language and script. Empty for locales without an ANSI code page (the Unicode-only ones) and
// for ids the table does not know.
std::optional<uint32_t> AnsiCodePageOfLocale(uint32_t localeId);

}  // namespace mail
