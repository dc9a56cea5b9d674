#include "app/log/app_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/log/log_file.h"
#include "app/log/log_line.h"
#include "app/log/log_state.h"
#include "app/log/log_testing.h"
#include "app/log/signal_safe_log.h"
#include "platform/descriptor.h"

namespace app {

namespace {

std::atomic<LogClock> injectedClock{nullptr};

// Set while this thread writes a line. A line asked for meanwhile on the same thread (the throw
// hook, when an allocation fails under one of the log's locks) would wait for a lock this thread
// holds; it goes through the crash path's writer instead, which never waits for a lock.
thread_local bool writingLine = false;

class WritingLine {
public:
    WritingLine() { writingLine = true; }
    ~WritingLine() { writingLine = false; }
    WritingLine(const WritingLine&) = delete;
    WritingLine& operator=(const WritingLine&) = delete;
};

LogTime LocalNow() {
    if (LogClock clock = injectedClock.load()) return clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    log_detail::utcOffsetSeconds.store(local.tm_gmtoff);
    return LogTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Holds an flock on the log's folder: the lock every process writing this log shares. The folder,
// not the log file, carries it, because a rotation replaces the file under the lock.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (!folder_.valid()) return;
        while (::flock(folder_.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    platform::Descriptor folder_;  // closing it releases the lock
};

void RotateWhenFull(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (static_cast<unsigned long long>(info.st_size) <= kLogRotationBytes) return;
    // A failed move leaves the line to go into the large file.
    ::rename(path.c_str(), (path + ".1").c_str());
}

void AppendLine(const std::string& path, const std::string& line) {
    // Never through a symbolic link, never blocking on a FIFO planted under the name.
    platform::Descriptor file(::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (!file.valid()) return;
    struct stat info;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // One write() per line: with O_APPEND the line lands whole at the end of the file.
    while (::write(file.get(), line.data(), line.size()) < 0 && errno == EINTR) {
    }
}

}  // namespace

void SetLogClockForTesting(LogClock clock) { injectedClock.store(clock); }

void WriteLogLine(const char* tag, const char* text) {
    if (writingLine) {
        WriteLogLineFromSignal(tag, text);
        return;
    }
    const WritingLine writing;
    try {
        const std::filesystem::path path = GetLogFilePath();
        if (path.empty()) return;
        const std::string line = FormatLogLine(LocalNow(), GetLogProductName(), GetAppVersionText(),
                                               tag ? tag : "", text ? text : "");
        std::lock_guard lock(log_detail::lineMutex);
        FolderLock folderLock(path.parent_path());
        RotateWhenFull(path.string());
        AppendLine(path.string(), line);
    } catch (...) {
        // Logging never reports its own failure.
    }
}

void LogEvent(const char* tag, const char* format, ...) {
    if (format == nullptr) return;
    try {
        char stackBuffer[4096];
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        const int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
        va_end(args);
        std::string details;
        if (length >= 0 && static_cast<size_t>(length) < sizeof stackBuffer) {
            details.assign(stackBuffer, static_cast<size_t>(length));
        } else if (length >= 0) {
            std::vector<char> heapBuffer(static_cast<size_t>(length) + 1);
            std::vsnprintf(heapBuffer.data(), heapBuffer.size(), format, again);
            details.assign(heapBuffer.data(), static_cast<size_t>(length));
        }
        va_end(again);
        if (length < 0) return;
        details = std::string(CutToUtf16Units(details, kLogEventDetailUnits));
        WriteLogLine(tag, details.c_str());
    } catch (...) {
    }
}

}  // namespace app
