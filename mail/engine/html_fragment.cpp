/*
 * Forwards the public sanitiser entry to the engine's internal one.
 */
#include "mail/engine/engine.h"
#include "mail/text/html_sanitizer.h"

std::string SanitizeHtmlFragment(std::string_view html) { return mail::SanitizeHtml(html); }
