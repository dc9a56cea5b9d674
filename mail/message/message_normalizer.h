#pragma once

#include <string>
#include <string_view>

#include "mail/message/content_header_repair.h"

namespace mail {

// Rewrites of a refused message text that a strict MIME reader accepts. Repair keeps every
// well-formed field; strip keeps only the core fields. Body lines are never dropped, except
// malformed Content-ID lines of part headers.
std::string NormalizeMessageText(std::string_view text, NormalizerMode mode);

// Each gives false (and no rewrite) for an empty text; otherwise fills out and is true only when
// the rewrite differs from the text.
bool RepairMessageText(std::string_view text, std::string& out);
bool StripMessageText(std::string_view text, std::string& out);

}  // namespace mail
