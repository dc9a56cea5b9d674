/*
 * Crashes child processes in different ways and checks what the crash handlers leave behind. Each
 * death test runs its action in a child, which writes into the fixture's log folder; the parent
 * then checks how the child ended and reads the log lines and dumps from that folder. Failed
 * allocations are tested apart, because they must be logged without ending the process or writing
 * a dump.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "app/log/log_state.h"
#include "tests/app/log_fixture.h"

// Declared here so that a test can call the C++ runtime's pure-virtual handler directly, without
// building a half-constructed object.
extern "C" void __cxa_pure_virtual();

namespace {

// Hidden from the optimiser, so the store stays a store to address 0.
volatile uintptr_t nowhere = 0;

// noipa keeps the compiler from inlining the function or reasoning about it from its callers.
__attribute__((noipa)) void CrashByNullWrite() { *reinterpret_cast<volatile int*>(nowhere) = 1; }

// Volatile, so the compiler cannot conclude that the recursion never ends and reshape it.
volatile bool deeper = true;

__attribute__((noipa)) int RecurseForEver(int depth) {
    // The volatile buffer makes every level use at least 512 bytes of stack.
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    // Reading frame[0] after the inner call keeps this from becoming a tail call, which would run
    // as a loop and never exhaust the stack.
    return deeper ? RecurseForEver(depth + 1) + frame[0] : 0;
}

// The detached thread takes the log's line lock and never gives it back. The 20 ms sleep gives it
// time to do so, so the crash handler has to write its line and dump while the lock is held by
// someone else.
void HoldLogLockThenCrash() {
    std::thread([] {
        app::log_detail::lineMutex.lock();
        for (;;) ::pause();
    }).detach();
    ::usleep(20000);
    CrashByNullWrite();
}

struct DeathCase {
    const char* name;
    void (*action)();
    ::testing::KilledBySignal* killedBy;  // null: exit code 3
    const char* details;                  // a regular expression
};

class CrashDeathTest : public LogFolderTest {
protected:
    std::vector<std::string> CrashLines() {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(LogText())) {
            if (line.find(" | crash | ") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(CrashDeathTest, EachHookWritesOneLineAndOneDump) {
    ::testing::KilledBySignal bySegv(SIGSEGV);
    ::testing::KilledBySignal byBus(SIGBUS);
    const DeathCase cases[] = {
        {"null write", &CrashByNullWrite, &bySegv,
         "code=0x0000000B at=test_app\\+0x[0-9a-f]+ dump=yes"},
        {"stack overflow", [] { RecurseForEver(0); }, &bySegv,
         "code=0x0000000B at=test_app\\+0x[0-9a-f]+ dump=yes"},
        {"stack overflow on a worker thread",
         [] {
             // The thread installs the per-thread hooks itself, since InstallCrashHandlers ran on
             // a different thread.
             std::thread([] {
                 app::InstallThreadCrashHooks();
                 RecurseForEver(0);
             }).join();
         },
         &bySegv, "code=0x0000000B at=test_app\\+0x[0-9a-f]+ dump=yes"},
        {"log lock held elsewhere", &HoldLogLockThenCrash, &bySegv,
         "code=0x0000000B at=test_app\\+0x[0-9a-f]+ dump=yes"},
        // Sent rather than raised by a fault: it must still end the process once handled.
        {"sent SIGBUS", [] { ::raise(SIGBUS); }, &byBus, "code=0x00000007 at=[^ ]+ dump=yes"},
        {"abort", [] { std::abort(); }, nullptr, "kind=abort"},
        {"exception escaping a thread",
         [] { std::thread([] { throw std::runtime_error("escaped"); }).join(); }, nullptr,
         "kind=terminate"},
        {"pure virtual call", [] { __cxa_pure_virtual(); }, nullptr, "kind=purecall"},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with no folder and a fresh log path, so the counts of one line and one
        // dump below belong to this case alone.
        std::filesystem::remove_all(Folder());
        app::ResetLogFilePathForTesting();
        // Runs inside the child, so the handlers are installed there and not in the test process.
        auto run = [&c] {
            app::InstallCrashHandlers();
            c.action();
        };
        if (c.killedBy != nullptr) {
            const ::testing::KilledBySignal& killed = *c.killedBy;
            EXPECT_EXIT(run(), killed, "");
        } else {
            EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
        }
        const std::vector<std::string> lines = CrashLines();
        ASSERT_EQ(lines.size(), 1u) << LogText();
        // The code field is the signal number in hexadecimal: 0x0000000B is 11, SIGSEGV, and
        // 0x00000007 is SIGBUS.
        const std::regex expected(
            "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \\| converter 1\\.7 \\| crash "
            "\\| " +
            std::string(c.details));
        // regex_match needs the whole line to fit, so nothing may follow "kind=abort", for
        // example.
        EXPECT_TRUE(std::regex_match(lines[0], expected)) << lines[0];

        const std::vector<std::filesystem::path> dumps = app::ListCrashDumps();
        // A dump is expected in the cases that exit with code 3 as well, although their log lines
        // do not mention it.
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_GT(std::filesystem::file_size(dumps[0]), 4096u);
        // "MDMP" is the signature that opens a minidump file.
        EXPECT_EQ(test_support::ReadFile(dumps[0]).substr(0, 4), "MDMP");
        struct stat info;
        ASSERT_EQ(::stat(dumps[0].c_str(), &info), 0);
        // Only the owner may read or write the dump, as it holds process memory.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 2u) << "the log and the dump, no .part left";
    }
}

// The child exits with 0 only if plain new threw bad_alloc and the nothrow form returned null,
// which also proves that the process survived both failures.
TEST_F(CrashDeathTest, FailedAllocationLogsOnceAndThrowsWithoutDump) {
    EXPECT_EXIT(
        {
            app::InstallCrashHandlers();
            volatile size_t huge = std::numeric_limits<size_t>::max() / 2;
            bool threw = false;
            try {
                void* memory = ::operator new(huge);
                ::operator delete(memory);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            void* none = ::operator new[](huge, std::nothrow);
            ::_exit(threw && none == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string bytes = std::to_string(std::numeric_limits<size_t>::max() / 2);
    const std::vector<std::string> lines = CrashLines();
    // One line for each of the two failed requests, both naming the same byte count.
    ASSERT_EQ(lines.size(), 2u) << LogText();
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("| crash | kind=oom bytes=" + bytes), std::string::npos) << line;
    }
    EXPECT_FALSE(app::HasCrashDump());
}

}  // namespace
