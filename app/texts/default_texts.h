#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace app::texts {

// One built-in English text.
struct DefaultText {
    std::string_view key;
    std::u16string_view text;
};

// The program's own texts, asked first, and the texts it shares with the maker's other programs.
// Both are sorted by key (plain byte order) and hold each key once.
std::span<const DefaultText> ProductDefaultTexts();
std::span<const DefaultText> SharedDefaultTexts();

// True when the table is sorted by key and holds each key once; the tables check it when built.
constexpr bool SortedAndUnique(std::span<const DefaultText> table) {
    return std::adjacent_find(table.begin(), table.end(),
                              [](const DefaultText& a, const DefaultText& b) {
                                  return !(a.key < b.key);
                              }) == table.end();
}

// The text of the key in the table; nullopt when the table does not hold it (an empty text is
// a text).
std::optional<std::u16string_view> FindDefaultText(std::span<const DefaultText> table,
                                                   std::string_view key);

// Keys of addresses (web pages, the version file, the support address, the coupon of the order
// link). They come from the built-in tables only.
bool IsAddressKey(std::string_view key);

}  // namespace app::texts
