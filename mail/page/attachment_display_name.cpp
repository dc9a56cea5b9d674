/*
 * Filters a name as UTF-16 units, the form IsInvisibleChar tests, and converts back only when
 * something was dropped. A name made up of invisible characters alone comes back empty.
 */
#include "mail/page/attachment_display_name.h"

#include "mail/attachments/attachment_names.h"
#include "mail/text/utf8.h"

namespace mail {

std::string CleanAttachmentName(std::string_view name) {
    if (name.empty() || !IsWellFormedUtf8(name)) return std::string(name);
    const std::u16string units = Utf8ToUtf16(name);
    std::u16string kept;
    kept.reserve(units.size());
    for (char16_t unit : units) {
        if (!IsInvisibleChar(unit)) kept.push_back(unit);
    }
    if (kept.size() == units.size()) return std::string(name);
    return Utf16ToUtf8(kept);
}

}  // namespace mail
