// Time budgets, chunk splitting and the give-up rules of chunk rendering, with a fake renderer.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "mail/engine/chunk_render.h"
#include "mail/engine/engine.h"
#include "mail/engine/engine_settings.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::ScopedEnvironment;
using test_support::TempFolder;
using test_support::WriteFile;

// The tools folder is a macro fixed when the tests are built, so the path does not depend on the
// folder the tests are started from.
const fs::path kFakeRenderer = fs::path(POSTREL_TEST_TOOLS_DIR) / "fake-renderer";

// Everything that stands before the first section. SplitChunk has to repeat it in both halves, so
// the expected texts below start with it as well.
constexpr const char* kHead = "<!DOCTYPE html><html><head><style>x</style></head><body>";

std::string Section(int n) {
    return "<section class=\"eml-letter\">S" + std::to_string(n) + "</section>";
}

// With withEnd false the closing tags are left off, which gives a file that was cut short after
// its last section.
std::string Chunk(int sections, bool withEnd = true) {
    std::string text = kHead;
    for (int n = 1; n <= sections; ++n) text += Section(n);
    return withEnd ? text + "</body></html>" : text;
}

// The log sink is a plain function pointer and cannot carry a capture, so the lines go to a global
// that SetUp empties before each test of the fixture.
std::vector<std::string> g_log;
void CollectLog(const char*, const char* text) { g_log.push_back(text); }

// The budget is 120 s plus 60 s for each whole mebibyte, capped at 1800 s. One byte short of a
// mebibyte still gives 120, 27 MiB give 120 + 27 * 60 = 1740, and 30 MiB would give 1920 but stop
// at 1800. The largest size shows that the product does not wrap round before the cap applies.
TEST(ChunkTimeBudget, GrowsByTheMebibyteUpToHalfAnHour) {
    const std::vector<std::pair<uint64_t, uint32_t>> cases = {
        {0, 120},
        {1048575, 120},
        {1048576, 180},
        {uint64_t{27} << 20, 1740},
        {uint64_t{28} << 20, 1800},
        {uint64_t{30} << 20, 1800},
        {std::numeric_limits<uint64_t>::max(), 1800},
    };
    for (const auto& [size, seconds] : cases) {
        EXPECT_EQ(mail::ChunkTimeBudget(size), seconds) << size;
    }
}

// For 30 MiB the time budget is 1800 s, so the default here is 3600. An unset variable and a value
// of 16 characters both fall back to it, while text without a usable number counts as 0, which
// means no retries. Leading blanks and trailing letters are passed over, so " 45s" is 45.
TEST(ChunkRetryBudget, TwiceTheTimeBudgetUnlessConfigured) {
    const std::vector<std::pair<std::optional<std::string>, uint32_t>> cases = {
        {std::nullopt, 3600},
        {"0", 0},
        {"-5", 0},
        {"abc", 0},
        {"", 0},
        {" 45s", 45},
        {"7", 7},
        {"1234567890123456", 3600},
    };
    for (const auto& [setting, budget] : cases) {
        ScopedEnvironment environment("MAILVANE_RETRY_BUDGET", setting);
        EXPECT_EQ(mail::ChunkRetryBudget(uint64_t{30} << 20, mail::ReadRetryBudgetSeconds()),
                  budget)
            << setting.value_or("unset");
    }
}

// Five sections split as 5 / 2 = 2 and the remaining 3, so the odd one goes to the second half.
// Both files take their number from the counter.
TEST(SplitChunk, HalvesAtASectionBoundaryWithHeadAndEnd) {
    TempFolder tmp;
    WriteFile(tmp / "chunk.html", Chunk(5));
    uint32_t counter = 7;
    mail::ChunkPiece first, second;
    ASSERT_TRUE(mail::SplitChunk(tmp / "chunk.html", tmp.path(), counter, first, second));
    // The pair shares one number and the counter moves on by one, so a later split in the same
    // folder gets names of its own.
    EXPECT_EQ(counter, 8u);
    EXPECT_EQ(first.path, tmp / "part_00007_a.html");
    EXPECT_EQ(second.path, tmp / "part_00007_b.html");
    const std::string firstText = std::string(kHead) + Section(1) + Section(2) + "</body></html>";
    const std::string secondText =
        std::string(kHead) + Section(3) + Section(4) + Section(5) + "</body></html>";
    EXPECT_EQ(ReadFile(first.path), firstText);
    EXPECT_EQ(ReadFile(second.path), secondText);
    EXPECT_EQ(first.size, firstText.size());
    EXPECT_EQ(second.size, secondText.size());
    EXPECT_EQ(first.messageCount, 2);
    EXPECT_EQ(second.messageCount, 3);

    // A chunk cut off before its end still gives whole halves.
    WriteFile(tmp / "cut.html", Chunk(2, false));
    ASSERT_TRUE(mail::SplitChunk(tmp / "cut.html", tmp.path(), counter, first, second));
    EXPECT_EQ(ReadFile(second.path), std::string(kHead) + Section(2) + "</body></html>");

    WriteFile(tmp / "one.html", Chunk(1));
    // A single section cannot be halved and a missing file cannot be read. Both are reported by
    // the return value.
    EXPECT_FALSE(mail::SplitChunk(tmp / "one.html", tmp.path(), counter, first, second));
    EXPECT_FALSE(mail::SplitChunk(tmp / "missing.html", tmp.path(), counter, first, second));
}

// Calls RenderChunk directly on a prepared state. The fake renderer is made to fail, so the tests
// follow the losses, the log lines and the remaining budget rather than any PDF.
class RenderChunkTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_.renderer = kFakeRenderer;
        state_.jobFolder = tmp_.path();
        state_.chunkCount = 1;
        // Message numbers index this vector, so it needs its full size before a piece is rendered.
        // Ten entries cover the highest number used below, 8.
        state_.losses.lostSet.assign(10, false);
        g_log.clear();
        SetEngineLogSink(&CollectLog);
    }
    void TearDown() override { SetEngineLogSink(nullptr); }

    // Sections and message numbers are passed separately so that a test can make them disagree.
    mail::ChunkPiece Piece(int sections, std::vector<int32_t> messages) {
        WriteFile(tmp_ / "chunk.html", Chunk(sections));
        mail::ChunkPiece piece;
        piece.path = tmp_ / "chunk.html";
        piece.size = Chunk(sections).size();
        piece.messageCount = sections;
        piece.messages = std::move(messages);
        // Set even when the counts differ, as with 3 sections for the list {2, 8}, so the mismatch
        // has to be found from the sections themselves.
        piece.aligned = true;
        return piece;
    }
    // Counts the lines that contain the text. A line that holds it twice still adds 1.
    int Logged(const std::string& part) {
        int times = 0;
        for (const auto& line : g_log) times += line.find(part) != std::string::npos;
        return times;
    }

    TempFolder tmp_;
    // Uses tmp_, which therefore has to be declared first. The tests take the presence of this
    // file as the sign that the renderer ran.
    ScopedEnvironment args_{"FAKE_ARGS_FILE", (tmp_ / "args").string()};
    ScopedEnvironment exit_{"FAKE_EXIT", "1"};
    mail::ChunkRenderState state_;
};

// The renderer reads a limit of 0 as none: a retry that finds the budget spent is given up
// without running at all.
TEST_F(RenderChunkTest, RetryWithTheBudgetSpentNeverRuns) {
    uint32_t budget = 0;
    mail::RenderChunk(state_, Piece(3, {4, 5, 6}), 1, 1, false, false, budget, "parent's error");
    EXPECT_FALSE(fs::exists(tmp_ / "args"));
    // The piece is lost as one block, however many messages it holds. Those are counted
    // separately.
    EXPECT_EQ(state_.losses.lostBlocks, 1);
    EXPECT_EQ(state_.losses.lostMessages, 3);
    // This piece had no run of its own that could fail, so the error handed in by the caller
    // becomes the first error.
    EXPECT_EQ(state_.losses.firstError, "parent's error");
    EXPECT_EQ(state_.losses.lostSet, (std::vector<bool>{false, false, false, false, true, true,
                                                        true, false, false, false}));
    EXPECT_EQ(Logged("mailvane: chunk 1/1 half not rendered, retry budget spent (depth 1, 3 "
                     "message(s)"),
              1);
    EXPECT_EQ(Logged("mailvane: chunk 1/1 retry budget spent, 3 message(s) given up"), 1);
    EXPECT_TRUE(state_.parts.empty());

    // A small budget left is the retry's limit.
    budget = 5;
    mail::RenderChunk(state_, Piece(1, {1}), 1, 2, false, false, budget);
    ASSERT_TRUE(fs::exists(tmp_ / "args"));
    // A retry is a renderer run like any other: no wait for scripts after the page.
    EXPECT_NE(ReadFile(tmp_ / "args").find("\n--disable-javascript\n--javascript-delay\n0\n"),
              std::string::npos);
    EXPECT_EQ(Logged("mailvane: chunk 1/1 half FAILED in "), 1);
    EXPECT_EQ(Logged("(exit 1, timeout no, 1 message(s), "), 1);
    EXPECT_EQ(Logged(" bytes, budget 5 s): wkhtmltopdf exited with code 1."), 1);
    // The state is shared by both calls, so this is the block from the first call plus the one
    // just lost.
    EXPECT_EQ(state_.losses.lostBlocks, 2);
    EXPECT_EQ(Logged("retry budget spent, 1 message"), 0) << "a single message is not split";
}

// When the sections of a piece do not match its message list, each half stands for the whole
// list, so no lost message goes unmarked.
TEST_F(RenderChunkTest, MisalignedPieceMarksItsWholeListLost) {
    uint32_t budget = 100;
    mail::RenderChunk(state_, Piece(3, {2, 8}), 1, 0, false, false, budget);
    EXPECT_EQ(Logged("retry: split into 1 + 2 message(s) (depth 1)"), 1);
    EXPECT_EQ(Logged("retry: split into 1 + 1 message(s) (depth 2)"), 1);
    // The three sections end as three pieces of one section each: the first half of the first
    // split, then both halves of the second.
    EXPECT_EQ(state_.losses.lostBlocks, 3);
    // Messages are counted by sections here, so the total is 3 although the list names only two
    // and only two entries get marked.
    EXPECT_EQ(state_.losses.lostMessages, 3);
    EXPECT_TRUE(state_.losses.lostSet[2]);
    EXPECT_TRUE(state_.losses.lostSet[8]);
    EXPECT_EQ(std::count(state_.losses.lostSet.begin(), state_.losses.lostSet.end(), true), 2);
    // Four failed retries of a fast renderer, each charged its time rounded up to whole seconds
    // (a loaded machine may make one take longer than a second).
    EXPECT_LT(budget, 100u);
    // The lower bound allows the four retries 12 s in total, three each on average.
    EXPECT_GE(budget, 88u);
}

}  // namespace
