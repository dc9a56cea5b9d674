#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

// Runs the function in a forked child, so the process-wide settings, log path and hooks of a
// start-up run stay out of the test process; returns the child's exit code (nullopt when it
// died of a signal).
inline std::optional<int> RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}
