/*
 * Sets environment variables and checks what the engine reads from them, both as one record and
 * through the single readers. The fixture first unsets the variables so that the machine's own
 * environment has no say, and it collects log lines because the fault hooks announce themselves
 * there. Values that are empty, negative, not numeric or too long are covered, since the variables
 * do not all treat them alike.
 */
#include "mail/engine/engine_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "tests/test_support.h"

namespace {

using test_support::ScopedEnvironment;

std::vector<std::string> g_lines;

void CollectLine(const char*, const char* text) { g_lines.emplace_back(text); }

class EngineSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        SetEngineLogSink(&CollectLine);
    }
    void TearDown() override { SetEngineLogSink(nullptr); }

    // Tests set their values through further objects in their own scope, which are gone again
    // before these members are destroyed.
    ScopedEnvironment embed_{"MAILVANE_EMBED_MAX_MB", std::nullopt};
    ScopedEnvironment freeSpace_{"MAILVANE_FREE_SPACE_MB", std::nullopt};
    ScopedEnvironment retry_{"MAILVANE_RETRY_BUDGET", std::nullopt};
    ScopedEnvironment failChunk_{"MAILVANE_FAIL_CHUNK", std::nullopt};
    ScopedEnvironment failChunkOnce_{"MAILVANE_FAIL_CHUNK_ONCE", std::nullopt};
    ScopedEnvironment failPass_{"MAILVANE_FAIL_ATTACH_PASS", std::nullopt};
    ScopedEnvironment drop_{"MAILVANE_DROP_STAGED", std::nullopt};
};

TEST_F(EngineSettingsTest, DefaultsWhenNothingIsSetAndNoLogLine) {
    const mail::EngineSettings settings = mail::ReadEngineSettings();
    EXPECT_EQ(settings.embedMaxBytes, int64_t{64} << 20);
    // The optional is empty, which is different from a setting of 0.
    EXPECT_FALSE(settings.freeSpaceBytes);
    EXPECT_FALSE(settings.retryBudgetSeconds);
    EXPECT_EQ(settings.failChunk, 0u);
    EXPECT_EQ(settings.failChunkOnce, 0u);
    EXPECT_FALSE(settings.failAttachPass);
    EXPECT_EQ(settings.dropStaged, 0);
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(EngineSettingsTest, ReadsEveryVariableIntoTheRecordAndLogsEachSetFaultHook) {
    ScopedEnvironment embed("MAILVANE_EMBED_MAX_MB", "2");
    ScopedEnvironment freeSpace("MAILVANE_FREE_SPACE_MB", "3");
    ScopedEnvironment retry("MAILVANE_RETRY_BUDGET", "45");
    ScopedEnvironment failChunk("MAILVANE_FAIL_CHUNK", "4");
    ScopedEnvironment failChunkOnce("MAILVANE_FAIL_CHUNK_ONCE", "5");
    // For this hook being set is enough. The empty value already turns it on.
    ScopedEnvironment failPass("MAILVANE_FAIL_ATTACH_PASS", "");
    ScopedEnvironment drop("MAILVANE_DROP_STAGED", "6");
    const mail::EngineSettings settings = mail::ReadEngineSettings();
    EXPECT_EQ(settings.embedMaxBytes, int64_t{2} << 20);
    EXPECT_EQ(settings.freeSpaceBytes, uint64_t{3} << 20);
    EXPECT_EQ(settings.retryBudgetSeconds, 45u);
    EXPECT_EQ(settings.failChunk, 4u);
    EXPECT_EQ(settings.failChunkOnce, 5u);
    EXPECT_TRUE(settings.failAttachPass);
    EXPECT_EQ(settings.dropStaged, 6);
    // The whole list is compared, so the first three variables, which are not fault hooks, must
    // not log anything.
    EXPECT_EQ(g_lines, (std::vector<std::string>{
                           "mailvane: fault hook MAILVANE_FAIL_CHUNK set: chunk 4 fails",
                           "mailvane: fault hook MAILVANE_FAIL_CHUNK_ONCE set: chunk 5 fails once",
                           "mailvane: fault hook MAILVANE_FAIL_ATTACH_PASS set: the attachment "
                           "pass fails",
                           "mailvane: fault hook MAILVANE_DROP_STAGED set: staged file 6 is "
                           "dropped",
                       }));
}

TEST_F(EngineSettingsTest, NumbersFollowTheirRules) {
    // An empty optional stands for no number read. For the chunk hook this comes out as 0, the
    // same as an unset variable, so the 16-character value selects no chunk.
    const std::vector<std::pair<std::optional<std::string>, std::optional<uint32_t>>> counts = {
        {std::nullopt, std::nullopt},
        {"", 0},
        {"0", 0},
        {"-5", 0},
        {"abc", 0},
        {"7", 7},
        {" 45s", 45},
        {"1234567890123456", std::nullopt},
    };
    for (const auto& [value, expected] : counts) {
        ScopedEnvironment failChunk("MAILVANE_FAIL_CHUNK", value);
        EXPECT_EQ(mail::ReadFailChunk(), expected.value_or(0)) << value.value_or("unset");
    }
    ScopedEnvironment free("MAILVANE_FREE_SPACE_MB", "");
    // An empty value counts as not set here, whereas the table above reads it as 0.
    EXPECT_FALSE(mail::ReadFreeSpaceBytes());
}

// Here 0, negative numbers and plain text all give the default of 64 MiB. A number too large for a
// byte count is held at INT64_MAX. The largest that fits is 2^43 - 1, because shifting it by 20
// bits gives 2^63 - 2^20, and one more would reach 2^63.
TEST(EmbeddingSizeLimit, ReadsMebibytesAtEveryCall) {
    constexpr int64_t kDefault = 67108864;
    struct Case {
        std::optional<std::string> value;
        int64_t limit;
    };
    const Case cases[] = {
        {std::nullopt, kDefault},
        {"", kDefault},
        {"10", 10485760},
        {"  +3MB", 3145728},
        {"1", 1048576},
        {"0", kDefault},
        {"-5", kDefault},
        {"lots", kDefault},
        {"123456789012345", INT64_MAX},            // 15 characters, too large for bytes
        {"8796093022207", 8796093022207LL << 20},  // the largest that fits
        {"0000000000000010", kDefault},            // 16 characters are not read
    };
    for (const auto& c : cases) {
        ScopedEnvironment env("MAILVANE_EMBED_MAX_MB", c.value);
        // The read follows each change within one process, so a value kept from an earlier call
        // would fail the next row.
        EXPECT_EQ(mail::ReadEmbedMaxBytes(), c.limit) << c.value.value_or("(unset)");
    }
}

}  // namespace
