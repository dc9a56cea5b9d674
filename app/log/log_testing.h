#pragma once

namespace app {

// Hooks that let tests pin what a log line holds and where it goes.

// A local date and time as a log line shows it.
struct LogTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};
using LogClock = LogTime (*)();

// Replaces the clock of the log lines; null restores the system's local time.
void SetLogClockForTesting(LogClock clock);
// Replaces the program file name the product name is taken from; null restores the real one.
void SetLogProgramNameForTesting(const char* programFileName);
// Forgets the computed log path, so the next call computes it again from the environment.
void ResetLogFilePathForTesting();

}  // namespace app
