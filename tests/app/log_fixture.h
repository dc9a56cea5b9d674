/*
 * Gives each log test a state folder of its own by pointing XDG_STATE_HOME at a temporary folder,
 * and makes line prefixes predictable. The constructor resets the log's path after the variable is
 * set, so that it is found again from the new value. The destructor undoes these settings, which
 * are process-wide and would otherwise reach later tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/log/log_file.h"
#include "app/log/log_testing.h"
#include "tests/test_support.h"

// Points the log at a fresh state folder, with a fixed clock and program name, for one test.
class LogFolderTest : public ::testing::Test {
protected:
    LogFolderTest() : state_("XDG_STATE_HOME", temp_.path().string()) {
        app::ResetLogFilePathForTesting();
        app::SetLogClockForTesting(&FixedClock);
        app::SetLogProgramNameForTesting("/opt/postrel/converter");
    }
    ~LogFolderTest() override {
        app::SetLogClockForTesting(nullptr);
        app::SetLogProgramNameForTesting(nullptr);
        app::ResetLogFilePathForTesting();
    }

    static app::LogTime FixedClock() { return app::LogTime{2026, 3, 2, 9, 5, 3}; }

    std::filesystem::path Folder() const { return temp_.path() / "corvalent"; }
    std::filesystem::path LogPath() const { return Folder() / "corvalent.log"; }
    std::string LogText() const { return test_support::ReadFile(LogPath()); }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        if (start < text.size()) lines.push_back(text.substr(start));  // a torn last line
        return lines;
    }

    // Must stay before state_: members are built in this order and state_ needs this path. At the
    // end the variable is restored first.
    test_support::TempFolder temp_;
    test_support::ScopedEnvironment state_;
};
