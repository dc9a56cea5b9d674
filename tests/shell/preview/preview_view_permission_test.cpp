/*
 * Checks one decision over a table: for uid 0 it turns on whether the variable is set at all, so
 * an empty value counts as set, while the other users are allowed without it.
 */
#include "shell/preview/preview_view_permission.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PreviewViewPermissionTest, RootNeedsTheSandboxTurnedOffByTheUser) {
    struct Case {
        unsigned uid;
        std::optional<std::string> variable;
        bool allowed;
    };
    const Case cases[] = {
        {0, std::nullopt, false},   {0, "1", true},    {0, "", true},
        {1000, std::nullopt, true}, {1000, "1", true}, {65534, std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::PreviewViewAllowed(c.uid, c.variable), c.allowed)
            << "uid " << c.uid << " variable " << c.variable.value_or("(unset)");
    }
}

}  // namespace
