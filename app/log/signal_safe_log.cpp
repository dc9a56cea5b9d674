/*
 * Builds a log line in a stack buffer and appends it with one write(), relying on the path,
 * product name and UTC offset cached beforehand. Until the log path is ready, lines are dropped
 * silently.
 */
#include "app/log/signal_safe_log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "app/log/log_file.h"
#include "app/log/log_state.h"
#include "platform/signal_safe_text.h"

namespace app {

namespace {

void AppendOneLine(platform::FixedText& line, const char* text) {
    for (; text != nullptr && *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        line.AppendChar(byte < 0x20 || byte == 0x7F ? ' ' : *text);
    }
}

}  // namespace

// The calls are made for what they cache; the returned path is not needed here.
void PrepareSignalSafeLog() {
    GetLogFilePath();
    log_detail::PrepareProductName();
    log_detail::RefreshUtcOffset();
}

void WriteLogLineFromSignal(const char* tag, const char* text) {
    if (!log_detail::logPathReady.load()) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Shifting the seconds before the split carries the date along: with an offset of 3600, 23:30
    // UTC becomes 00:30 on the next day.
    const platform::CivilTime time =
        platform::CivilFromUnixSeconds(now.tv_sec + log_detail::utcOffsetSeconds.load());

    char buffer[2048];
    platform::FixedText line(buffer, sizeof buffer);
    line.AppendDecimal(static_cast<uint64_t>(time.year), 4).AppendChar('-');
    line.AppendDecimal(static_cast<uint64_t>(time.month), 2).AppendChar('-');
    line.AppendDecimal(static_cast<uint64_t>(time.day), 2).AppendChar(' ');
    line.AppendDecimal(static_cast<uint64_t>(time.hour), 2).AppendChar(':');
    line.AppendDecimal(static_cast<uint64_t>(time.minute), 2).AppendChar(':');
    line.AppendDecimal(static_cast<uint64_t>(time.second), 2).Append(" | ");
    AppendOneLine(line, log_detail::productReady.load() ? log_detail::product : "");
    line.AppendChar(' ');
    AppendOneLine(line, GetAppVersionText());
    line.Append(" | ");
    AppendOneLine(line, tag);
    line.Append(" | ");
    AppendOneLine(line, text);
    // A text of 2047 bytes or more is dropped, so the longest line written is 2047 bytes with its
    // line feed.
    if (line.size() + 1 >= sizeof buffer) return;  // never a line without its end
    line.AppendChar('\n');

    pthread_mutex_t* lock = log_detail::lineMutex.native_handle();
    // Returns at once even when this same thread already holds the mutex, as when WriteLogLine is
    // interrupted by its own nested line. The line is then written without the lock.
    const bool locked = ::pthread_mutex_trylock(lock) == 0;
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from waiting on a FIFO.
    const int file =
        ::open(log_detail::logPath,
               O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (file >= 0) {
        // No folder lock here: one O_APPEND write does not tear, and a rotation by another
        // process at this moment only moves the line into the ".1" generation.
        struct stat info;
        if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode)) {
            [[maybe_unused]] ssize_t ignored = ::write(file, line.data(), line.size());
        }
        ::close(file);
    }
    // Unlocking a mutex that another thread holds would be undefined, hence the remembered result.
    if (locked) ::pthread_mutex_unlock(lock);
}

}  // namespace app
