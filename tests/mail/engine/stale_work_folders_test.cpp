/*
 * Checks the removal of job folders that ended processes left in the engine's temp tree, where
 * each process has a folder named by its id with job folders inside. The first test lays out such
 * a tree under a private TMPDIR and compares what goes with what stays. The second calls the
 * once-only variant twice in a child process and reads the log line through a sink.
 */
#include "mail/engine/stale_work_folders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/engine/work_folders.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

// Global because the log sink is a plain function pointer and has no way to carry a context.
std::vector<std::string> g_lines;
void Collect(const char*, const char* text) { g_lines.push_back(text); }

// The id of a process that has ended and been reaped.
pid_t DeadPid() {
    // The child leaves through _exit, so it runs no exit handlers of the test program. Waiting for
    // it is needed too: until it is reaped, an ended process still holds its id and would look
    // alive.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(StaleWorkFolders, RemovesOnlyJobFoldersOfEndedProcesses) {
    TempFolder tmp;
    ScopedEnvironment tmpdir("TMPDIR", tmp.path().string());
    fs::path own = mail::GetEngineTempRoot();
    fs::path root = own.parent_path();

    auto makeJob = [&](const std::string& process, const std::string& job) {
        fs::create_directories(root / process / job / "assets");
        test_support::WriteFile(root / process / job / "index.html", "x");
    };
    const std::string dead = std::to_string(DeadPid());
    // The parent is certain to be another process and normally outlives the test, so its folder
    // stands for a job still in use.
    const std::string living = std::to_string(::getppid());
    makeJob(dead, "job_1");
    makeJob(dead, "job_7");
    makeJob("0", "job_2");
    makeJob(living, "job_3");
    makeJob("12345678901", "job_4");  // more than ten digits: not a process folder
    makeJob("abc", "job_5");
    makeJob(own.filename().string(), "job_6");
    // A stale folder holding something else than job folders keeps it, and stays.
    makeJob("999999999", "job_8");
    test_support::WriteFile(root / "999999999" / "notes.txt", "keep");
    fs::create_directory(root / "999999999" / "other");

    // Counts job folders, not process folders: job_1 and job_7 of the dead process, job_2 under
    // "0" and job_8 under 999999999.
    EXPECT_EQ(mail::RemoveStaleWorkFolders(), 4);

    EXPECT_FALSE(fs::exists(root / dead));
    EXPECT_FALSE(fs::exists(root / "0"));
    EXPECT_TRUE(fs::exists(root / living / "job_3"));
    EXPECT_TRUE(fs::exists(root / "12345678901" / "job_4"));
    EXPECT_TRUE(fs::exists(root / "abc" / "job_5"));
    EXPECT_TRUE(fs::exists(own / "job_6"));
    EXPECT_FALSE(fs::exists(root / "999999999" / "job_8"));
    EXPECT_TRUE(fs::exists(root / "999999999" / "notes.txt"));
    EXPECT_TRUE(fs::exists(root / "999999999" / "other"));
}

// The once-per-process flag needs a fresh process: the death test runs this one in its own.
TEST(StaleWorkFoldersDeathTest, CleansOncePerProcessAndLogsWhatItRemoved) {
    // This style runs the test binary anew instead of only forking, so the flag starts unset
    // whatever ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second folder would be removed by a cleanup that ran, so its survival shows that the
    // second call did nothing. The verdict travels as the exit code, 0 for success, because the
    // parent sees nothing else of the child's checks.
    EXPECT_EXIT(
        {
            TempFolder tmp;
            ScopedEnvironment tmpdir("TMPDIR", tmp.path().string());
            fs::path root = mail::GetEngineTempRoot().parent_path();
            fs::create_directories(root / std::to_string(DeadPid()) / "job_1");
            SetEngineLogSink(&Collect);
            mail::RemoveStaleWorkFoldersOnce();
            fs::create_directories(root / "0" / "job_2");
            mail::RemoveStaleWorkFoldersOnce();
            bool once = g_lines == std::vector<std::string>{"mailvane: stale work dirs removed: 1"};
            std::_Exit(once && fs::exists(root / "0" / "job_2") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
