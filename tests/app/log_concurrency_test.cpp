/*
 * Forks a second process and lets four threads in each write 1000 log lines while the log is
 * rotated, then reads both generations back and counts the lines. The fixture's fixed clock makes
 * the prefix the same on each line, so process, thread and line number alone tell the lines apart.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/log/app_log.h"
#include "app/log/log_line.h"
#include "tests/app/log_fixture.h"

namespace {

constexpr int kThreads = 4;
constexpr int kLinesPerThread = 1000;

void WriteLines(int process) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([process, t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                app::LogEvent("load", "process=%d thread=%d line=%d padding=%s", process, t, i,
                              "................................");
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

using LogConcurrencyTest = LogFolderTest;

// Two processes with several threads each append around a rotation: every line arrives once,
// whole, in one of the two generations.
TEST_F(LogConcurrencyTest, TwoProcessesAndThreadsLoseAndTearNothing) {
    app::WriteLogLine("t", "make folder");
    // Leaves about 20000 bytes below the limit. At a little over 110 bytes a line, the rotation
    // comes within the first 200 of the 8000 lines.
    const std::string filler = std::string(app::kLogRotationBytes - 20000, 'f') + "\n";
    test_support::WriteFile(LogPath(), filler);

    // Forked before either side starts its writer threads. The child leaves by _exit, so it runs
    // no fixture destructors and no further tests.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteLines(1);
        ::_exit(0);
    }
    WriteLines(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string older = test_support::ReadFile(LogPath().string() + ".1");
    ASSERT_EQ(older.substr(0, filler.size()), filler) << "exactly one rotation, filler first";
    const std::string all = older.substr(filler.size()) + LogText();

    const std::string prefix = "2026-03-02 09:05:03 | converter 1.7 | load | ";
    std::set<std::string> seen;
    size_t count = 0;
    for (const std::string& line : Lines(all)) {
        ++count;
        int process, thread, number;
        char padding[64];
        // Must hold before the scan below, which starts reading at prefix.size().
        ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
        ASSERT_EQ(
            std::sscanf(line.c_str() + prefix.size(), "process=%d thread=%d line=%d padding=%63s",
                        &process, &thread, &number, padding),
            4)
            << line;
        EXPECT_EQ(std::string(padding), "................................") << line;
        EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
    }
    EXPECT_EQ(count, size_t{2 * kThreads * kLinesPerThread});
    EXPECT_EQ(seen.size(), size_t{2 * kThreads * kLinesPerThread});
    // Lines also returns a last line that lacks its newline, so the newline is checked here.
    EXPECT_EQ(all.back(), '\n');
}

}  // namespace
