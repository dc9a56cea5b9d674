/*
 * Table-driven check that mail::AnsiCodePageOfLocale maps a Windows locale number to its ANSI code
 * page, or to nullopt for numbers that have none.
 */
#include "mail/summaries/locale_code_pages.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(LocaleCodePages, AnsiCodePageOfTheLocale) {
    struct Case {
        uint32_t locale;
        std::optional<uint32_t> codePage;
    };
    // The last row is 0x0407 (1031) with a bit set above the low 16, and it must still give 1252
    // as 1031 does. In 0x0400 the language bits are zero, so it gives nullopt.
    const Case cases[] = {
        {1049, 1251},         {1058, 1251},         {1026, 1251},      {3098, 1251},
        {2092, 1251},         {2074, 1250},         {1050, 1250},      {1028, 950},
        {3076, 950},          {5124, 950},          {2052, 936},       {4100, 936},
        {1041, 932},          {1042, 949},          {1029, 1250},      {1045, 1250},
        {1038, 1250},         {1032, 1253},         {1055, 1254},      {1068, 1254},
        {1037, 1255},         {1025, 1256},         {1061, 1257},      {1062, 1257},
        {1063, 1257},         {1066, 1258},         {1054, 874},       {1033, 1252},
        {2057, 1252},         {1031, 1252},         {1036, 1252},      {3082, 1252},
        {1067, std::nullopt}, {1081, std::nullopt}, {0, std::nullopt}, {0x0400, std::nullopt},
        {0x10407, 1252},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::AnsiCodePageOfLocale(c.locale), c.codePage) << c.locale;
    }
}

}  // namespace
