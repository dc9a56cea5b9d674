#pragma once

#include <string>
#include <string_view>

#include "mail/text/sanitizer_attributes.h"

namespace mail {

// Untrusted body HTML as safe HTML, in one forward pass: scripts, frames, embedded objects,
// document-level tags and comments go; every kept tag is written again in a normalised form with
// filtered attributes; style sheets are neutralised; images point to the message's inline images
// (through the content-id map) or to the blank image. Raw-text elements come out as text, so the
// result reads the same to an HTML parser in any context, and sanitising it again changes
// nothing. Never fails.
std::string SanitizeHtml(std::string_view html, const ContentIdMap& contentIds);

// The same with no inline images: every cid: image becomes the blank image.
std::string SanitizeHtml(std::string_view html);

}  // namespace mail
