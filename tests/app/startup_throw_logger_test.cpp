/*
 * Checks the formatting of a throw's stack frames, then the log lines written for a real throw and
 * for an exception in an event handler. The throwing runs in a child process, because the logger
 * reports one throw per process and the test process would otherwise use that one up. The parent
 * reads the log after the child has ended.
 */
#include "app/startup/throw_logger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "app/startup/ui_exception_log.h"
#include "tests/app/log_fixture.h"
#include "tests/app/startup_child.h"

namespace {

TEST(ThrowLogger, FramesInsideTheModuleSpanAreOffsetsAndOthersAddresses) {
    // The expected +3FFFFFF for span - 1 puts the module span at 0x4000000. The lower bound is
    // inclusive and the upper one exclusive: base prints as +0, while base + span and base - 1
    // print as full addresses in brackets.
    const uintptr_t base = 0x555500000000;
    const std::vector<uintptr_t> frames = {base, base + 0x1A2B, base + app::kThrowLogModuleSpan - 1,
                                           base + app::kThrowLogModuleSpan, base - 1};
    EXPECT_EQ(app::FormatThrowDetails(base, frames),
              "base=0x0000555500000000 frames=5 +0 +1A2B +3FFFFFF [0x0000555504000000] "
              "[0x00005554FFFFFFFF] ");
}

class ThrowLog : public LogFolderTest {};

TEST_F(ThrowLog, OnlyTheFirstThrowOfTheProcessIsLoggedAlsoFromTwoThreads) {
    const auto code = RunInChild([] {
        app::InstallThrowLogger();
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            // Two threads with three throws each make six throws that race for the single log
            // line.
            threads.emplace_back([] {
                for (int j = 0; j < 3; ++j) {
                    try {
                        throw std::runtime_error("caught at once");
                    } catch (const std::exception&) {
                    }
                }
            });
        }
        // Joining before the return keeps the child alive until both threads have finished
        // throwing.
        for (auto& thread : threads) thread.join();
        return 0;
    });
    ASSERT_EQ(code, std::optional<int>(0));
    int lines = 0;
    for (const std::string& line : Lines(LogText())) {
        if (line.find("ui.throw") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find("base=0x"), std::string::npos) << line;
        // A frame is printed with a plus sign when it lies inside the module span, so one match
        // shows that the base address fits the running program.
        EXPECT_NE(line.find(" +"), std::string::npos) << line;  // frames of our own module
    }
    EXPECT_EQ(lines, 1) << LogText();
}

TEST_F(ThrowLog, AnExceptionOfAnEventHandlerIsOneLineWithItsFacts) {
    app::UiExceptionFacts facts;
    facts.eventType = 1000;
    // The receiver is wider than 32 bits; hwnd shows its low half, 0x12345678. The event type 1000
    // appears as 0x03E8.
    facts.receiver = 0x7F0012345678;
    facts.className = "MainWindow";
    facts.windowTitle = "Postrel";
    facts.errorMessage = std::string(600, 'x');
    app::LogUiException(facts);
    const auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ui.exception"), std::string::npos);
    EXPECT_NE(lines[0].find("msg=0x03E8 wParam=0x00000000 lParam=0x00000000 hwnd=0x12345678 "
                            "id=0 class=MainWindow title=Postrel text=" +
                            std::string(511, 'x')),
              std::string::npos)
        << lines[0];
}

}  // namespace
