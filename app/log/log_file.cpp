/*
 * Computes the log path and the product name and publishes each as a zero-terminated buffer with
 * an atomic flag, which the crash path can read without a lock. The buffer is filled first and its
 * flag set last, while computeMutex keeps two threads from filling it at once. A path that cannot
 * be computed leaves its flag unset, so the next call starts over.
 */
#include "app/log/log_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/log/log_line.h"
#include "app/log/log_state.h"
#include "app/log/log_testing.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace app {

namespace log_detail {

char logPath[kPathCapacity];
std::atomic<bool> logPathReady{false};
char product[kProductCapacity];
std::atomic<bool> productReady{false};
std::atomic<long> utcOffsetSeconds{0};
std::mutex lineMutex;

}  // namespace log_detail

namespace {

// Also guards the two override variables below.
std::mutex computeMutex;  // computing the path and the product name
std::string programNameOverride;
bool hasProgramNameOverride = false;

std::filesystem::path HomeFolder() {
    // An empty or relative HOME is passed over for the effective user's entry in the password
    // database.
    if (auto home = platform::ReadEnvironment("HOME"); home && !home->empty() && (*home)[0] == '/')
        return *home;
    // Backs the strings of the entry: pw_dir points into it, so the folder has to be copied into
    // the returned path before this goes out of scope.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// $XDG_STATE_HOME when it is an absolute path (the base-directory rules ignore a relative one),
// else ~/.local/state.
std::filesystem::path StateHome() {
    if (auto state = platform::ReadEnvironment("XDG_STATE_HOME");
        state && !state->empty() && (*state)[0] == '/') {
        return *state;
    }
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "state";
}

// Reads the override without locking, so the caller must hold computeMutex.
std::string ProgramFile() {
    if (hasProgramNameOverride) return programNameOverride;
    char buffer[log_detail::kPathCapacity];
    // readlink writes no terminating zero; the returned length alone marks the end of the path.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

namespace log_detail {

void PrepareProductName() {
    std::lock_guard lock(computeMutex);
    if (productReady.load()) return;
    const std::string name = ProductNameFromProgramFile(ProgramFile());
    // One byte stays free for the zero: a name of 300 bytes is cut to 255.
    const size_t length = std::min(name.size(), kProductCapacity - 1);
    std::memcpy(product, name.data(), length);
    product[length] = '\0';
    productReady.store(true);
}

void RefreshUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (::localtime_r(&now, &local) != nullptr) utcOffsetSeconds.store(local.tm_gmtoff);
}

}  // namespace log_detail

std::filesystem::path GetLogFilePath() {
    if (log_detail::logPathReady.load()) return log_detail::logPath;
    std::lock_guard lock(computeMutex);
    // Another thread may have finished the path while this one waited for the lock.
    if (log_detail::logPathReady.load()) return log_detail::logPath;
    const std::filesystem::path stateHome = StateHome();
    if (stateHome.empty()) return {};
    const std::filesystem::path folder = stateHome / "corvalent";
    if (!platform::EnsurePrivateFolder(folder)) return {};
    const std::string path = (folder / "corvalent.log").string();
    // A path the crash path could not hold is no log path at all (never a cut one).
    if (path.size() >= log_detail::kPathCapacity) return {};
    // The extra byte copies the terminating zero, and the flag follows the copy so that whoever
    // sees it set finds a complete path.
    std::memcpy(log_detail::logPath, path.c_str(), path.size() + 1);
    log_detail::logPathReady.store(true);
    return path;
}

std::filesystem::path GetLogFolder() {
    const std::filesystem::path path = GetLogFilePath();
    return path.empty() ? path : path.parent_path();
}

std::string GetLogProductName() {
    log_detail::PrepareProductName();
    return log_detail::product;
}

const char* GetAppVersionText() { return "1.7"; }

void SetLogProgramNameForTesting(const char* programFileName) {
    std::lock_guard lock(computeMutex);
    hasProgramNameOverride = programFileName != nullptr;
    programNameOverride = programFileName ? programFileName : "";
    // Drops the cached name, so the next request derives it from the new override.
    log_detail::productReady.store(false);
}

void ResetLogFilePathForTesting() {
    std::lock_guard lock(computeMutex);
    log_detail::logPathReady.store(false);
}

}  // namespace app
