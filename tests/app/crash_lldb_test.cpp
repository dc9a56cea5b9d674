#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <string>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "tests/app/log_fixture.h"

namespace {

volatile uintptr_t badAddress = 8;

__attribute__((noipa)) void FaultInsideNamedFunctionForDebugger() {
    *reinterpret_cast<volatile int*>(badAddress) = 1;
}

using CrashLldbTest = LogFolderTest;

// The dump is a minidump the system debugger reads: it finds the program from the module list,
// matches it by build id and unwinds the failing thread's stack through our own symbols.
TEST_F(CrashLldbTest, DebuggerShowsTheCrashingFunction) {
    ASSERT_FALSE(test_support::CommandOutput("command -v lldb").empty())
        << "lldb is missing (scripts/install-deps installs it)";
    EXPECT_EXIT(
        {
            app::InstallCrashHandlers();
            FaultInsideNamedFunctionForDebugger();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::filesystem::path dump = app::GetNewestCrashDump();
    ASSERT_FALSE(dump.empty());
    const std::string output =
        test_support::CommandOutput("timeout 120 lldb --no-lldbinit --batch -c '" + dump.string() +
                                    "' -o 'thread backtrace' 2>/dev/null");
    EXPECT_NE(output.find("stop reason = signal SIGSEGV"), std::string::npos) << output;
    EXPECT_NE(output.find("frame #0: "), std::string::npos) << output;
    EXPECT_NE(output.find("test_app`(anonymous namespace)::FaultInsideNamedFunctionForDebugger"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("CrashLldbTest_DebuggerShowsTheCrashingFunction_Test::TestBody"),
              std::string::npos)
        << "the caller's frame too:\n"
        << output;
}

}  // namespace
