#include "mail/attachments/attachment_name_registry.h"

#include <locale.h>
#include <wctype.h>

#include "mail/attachments/attachment_names.h"
#include "mail/attachments/name_limits.h"

namespace mail {
namespace {

constexpr uint32_t kLastNumber = 99999;

locale_t CaseMappingLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

char16_t UpperCaseUnit(char16_t unit) {
    if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? unit - u'a' + u'A' : unit;
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    locale_t locale = CaseMappingLocale();
    if (locale == locale_t{}) return unit;
    wint_t upper = ::towupper_l(unit, locale);
    if (upper > 0xFFFF || (upper >= 0xD800 && upper <= 0xDFFF)) return unit;
    return static_cast<char16_t>(upper);
}

std::u16string FoldCase(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& unit : folded) unit = UpperCaseUnit(unit);
    return folded;
}

// The name itself for number 1, else "stem (number).ext"; the stem is cut so that the whole
// keeps the limits (the extension from SplitExtension has at most 16 units).
std::u16string NumberedCandidate(const std::u16string& stem, const std::u16string& extension,
                                 uint32_t number) {
    std::u16string suffix;
    if (number > 1) {
        for (char c : " (" + std::to_string(number) + ")") {
            suffix.push_back(static_cast<char16_t>(c));
        }
    }
    std::u16string_view kept = CutToBudget(stem, kMaxNameUnits - suffix.size() - extension.size(),
                                           kMaxNameBytes - suffix.size() - Utf8Length(extension));
    return std::u16string(kept) + suffix + extension;
}

}  // namespace

bool AttachmentNameRegistry::Contains(std::u16string_view name) const {
    return foldedNames_.count(FoldCase(name)) != 0;
}

std::u16string MakeUniqueName(std::u16string_view name, AttachmentNameRegistry& registry) {
    std::u16string stem, extension;
    SplitExtension(name, stem, extension);
    // Names that differ only beyond the cut have the same candidates, so they share one count.
    // The first candidate holds the cut stem and the extension; the extension's length says
    // where one ends, since both shape the numbered candidates.
    std::u16string key = FoldCase(NumberedCandidate(stem, extension, 1));
    key.push_back(u'\0');
    key.push_back(static_cast<char16_t>(extension.size()));
    uint32_t& number = registry.firstFreeNumber_.try_emplace(std::move(key), 1).first->second;
    for (; number <= kLastNumber; ++number) {
        std::u16string candidate = NumberedCandidate(stem, extension, number);
        if (registry.foldedNames_.insert(FoldCase(candidate)).second) {
            ++number;
            return candidate;
        }
    }
    return std::u16string(name);
}

std::u16string MakeUniqueNameInMessage(std::vector<AttachmentNameRegistry>& messageNames,
                                       int32_t messageNumber, std::u16string_view name) {
    size_t index = messageNumber < 0 ? 0 : static_cast<size_t>(messageNumber);
    if (messageNames.size() <= index) messageNames.resize(index + 1);
    return MakeUniqueName(name, messageNames[index]);
}

}  // namespace mail
