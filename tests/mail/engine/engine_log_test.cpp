/*
 * Checks how a log line is formatted, cut, cleaned and handed to the sink. The sink is set for the
 * whole process, so the fixture installs a collector before each test and removes it afterwards,
 * and the collected lines live in a global.
 */
#include "mail/engine/engine_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/text/utf8.h"

namespace {

std::vector<std::pair<std::string, std::string>> g_lines;

void CollectLine(const char* tag, const char* text) { g_lines.emplace_back(tag, text); }

class EngineLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        SetEngineLogSink(&CollectLine);
    }
    void TearDown() override { SetEngineLogSink(nullptr); }
};

TEST_F(EngineLogTest, FormatsAndTagsTheLine) {
    mail::EngineLog("mailvane: chunk %u/%u ok in %llu ms", 2u, 5u, 1234ull);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].first, "mailvane");
    EXPECT_EQ(g_lines[0].second, "mailvane: chunk 2/5 ok in 1234 ms");
}

TEST_F(EngineLogTest, CutsLongLinesAndRepairsTheCut) {
    mail::EngineLog("%s", std::string(1500, 'x').c_str());
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].second, std::string(1022, 'x'));

    // 1021 ASCII bytes, then a three-byte character that the cut at 1022 splits.
    std::string text = std::string(1021, 'y') + "\xE2\x82\xAC" + "tail";
    mail::EngineLog("%s", text.c_str());
    ASSERT_EQ(g_lines.size(), 2u);
    // The cut leaves one byte of the three-byte character, which is replaced by U+FFFD. The line
    // ends up with 1021 + 3 = 1024 bytes, more than the cut itself allows.
    EXPECT_EQ(g_lines[1].second, std::string(1021, 'y') + "\xEF\xBF\xBD");
}

TEST_F(EngineLogTest, KeepsOneLineWhateverTheText) {
    mail::EngineLog("mailvane: stderr=%s", "line one\r\nline two\tend\x1b[0m \xFF");
    ASSERT_EQ(g_lines.size(), 1u);
    // Each control character becomes one blank, so CR LF leaves two.
    EXPECT_EQ(g_lines[0].second, "mailvane: stderr=line one  line two end [0m \xEF\xBF\xBD");
    EXPECT_TRUE(mail::IsWellFormedUtf8(g_lines[0].second));
}

TEST_F(EngineLogTest, DropsLinesWithoutSink) {
    SetEngineLogSink(nullptr);
    mail::EngineLog("mailvane: nobody listens");
    EXPECT_TRUE(g_lines.empty());
}

}  // namespace
