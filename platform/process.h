#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ChildProcessRequest {
    // arguments[0] is the program's path; no shell is involved and nothing is quoted.
    std::vector<std::string> arguments;
    // Empty: the caller's current folder.
    std::filesystem::path workingFolder;
    // 0: no limit.
    uint32_t timeLimitSeconds = 0;
    // How much of the child's error stream is kept; all of it is counted.
    size_t keptErrorBytes = 4096;
};

struct ChildProcessResult {
    bool started = false;
    std::string startError;  // why the child could not be started
    // The child's exit status; 128 + the signal number when a signal ended it; 1 after a time-out
    // or when the status was lost to another wait.
    uint32_t exitCode = 0;
    bool timedOut = false;
    std::string errorOutput;        // the first keptErrorBytes bytes of the child's error stream
    uint64_t errorOutputBytes = 0;  // everything the child wrote to its error stream
    uint32_t elapsedMs = 0;         // from just before the start to the last read of the stream
};

// Runs a child with standard input and output on /dev/null and its error stream captured, in a
// process group of its own, and waits for it. When the time limit passes, the whole group is
// killed and the child reaped. Descriptors of this process other than 0-2 are never inherited.
ChildProcessResult RunChildProcess(const ChildProcessRequest& request);

}  // namespace platform
