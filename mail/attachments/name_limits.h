#pragma once

#include <cstddef>
#include <string_view>

namespace mail {

// Every attachment file name stays within 120 UTF-16 units and within 255 UTF-8 bytes, the
// longest name a Linux file system takes; the second limit binds first for most CJK text.
inline constexpr size_t kMaxNameUnits = 120;
inline constexpr size_t kMaxNameBytes = 255;

// The length of the UTF-8 form of the text (a lone surrogate counts as the U+FFFD it becomes).
size_t Utf8Length(std::u16string_view text);

// True when the name keeps both limits.
bool FitsNameLimits(std::u16string_view name);

// The longest prefix of the text, made of whole code points, within both budgets.
std::u16string_view CutToBudget(std::u16string_view text, size_t unitBudget, size_t byteBudget);

}  // namespace mail
