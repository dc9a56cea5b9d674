/*
 * Names, recognises, lists and deletes the crash dumps in the log folder. Listing and deletion
 * both scan the folder anew through OwnFiles, which differs only in the name test it is given.
 * AppendCrashDumpName and IsCrashDumpName must change together: a name that one builds and the
 * other refuses would never be listed or deleted.
 */
#include "app/crash/crash_dumps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/log/log_file.h"

namespace app {

namespace {

// Null selects the system clock. Atomic, because the dump writer may read it on another thread.
std::atomic<int64_t (*)()> injectedClock{nullptr};

bool IsDigits(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// "<dump name>.<pid>.part", and the "<dump name>.part" that earlier versions left.
bool IsPartName(const char* name) {
    const size_t length = std::strlen(name);
    if (length < 30 || std::strcmp(name + length - 5, ".part") != 0) return false;
    if (length > 30) {
        // The dump name takes 25 characters and ".part" 5, so 30 is the form without a process id.
        // With ".4242" in between the length is 35, which leaves 35 - 31 = 4 digits.
        const size_t digits = length - 31;
        if (name[25] != '.' || digits == 0 || digits > 10 || !IsDigits(name + 26, digits)) {
            return false;
        }
    }
    char dumpName[26];
    std::memcpy(dumpName, name, 25);
    dumpName[25] = '\0';
    return IsCrashDumpName(dumpName);
}

struct Entry {
    std::filesystem::path path;
    timespec modified;
};

// This user's own regular files in the log folder whose names pass the test.
std::vector<Entry> OwnFiles(bool (*nameTest)(const char*)) {
    std::vector<Entry> entries;
    const std::filesystem::path folder = GetLogFolder();
    if (folder.empty()) return entries;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return entries;
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        // A failed fdopendir leaves the descriptor with the caller; after a successful one
        // closedir closes it.
        return entries;
    }
    while (dirent* entry = ::readdir(dir)) {
        if (!nameTest(entry->d_name)) continue;
        struct stat info;
        // The link itself is examined, not its target, so a symbolic link fails the regular-file
        // test below. A file that vanished since readdir is skipped.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        entries.push_back({folder / entry->d_name, info.st_mtim});
    }
    ::closedir(dir);
    return entries;
}

}  // namespace

bool IsCrashDumpName(const char* name) {
    const size_t length = std::strlen(name);
    // The length test must stay first: it keeps the fixed offsets that follow inside the string.
    if (length < 25 || std::strncmp(name, "crash-", 6) != 0 || !IsDigits(name + 6, 8) ||
        name[14] != '-' || !IsDigits(name + 15, 6) || std::strcmp(name + length - 4, ".dmp") != 0) {
        return false;
    }
    if (length == 25) return true;
    // "-N": digits without a leading zero, a number from 2 on.
    const size_t digits = length - 26;
    // "-12.dmp" makes the length 28, hence 28 - 26 = 2 digits. Number 1 is refused because the
    // first dump of a second carries no number.
    if (name[21] != '-' || digits == 0 || digits > 2 || name[22] == '0' ||
        !IsDigits(name + 22, digits)) {
        return false;
    }
    const unsigned number = static_cast<unsigned>(std::strtoul(name + 22, nullptr, 10));
    return number >= 2 && number <= kMaxCrashDumpsPerSecond;
}

void AppendCrashDumpName(const platform::CivilTime& t, unsigned number, platform::FixedText& out) {
    out.Append("crash-");
    out.AppendDecimal(static_cast<uint64_t>(t.year), 4);
    out.AppendDecimal(static_cast<uint64_t>(t.month), 2);
    out.AppendDecimal(static_cast<uint64_t>(t.day), 2).AppendChar('-');
    out.AppendDecimal(static_cast<uint64_t>(t.hour), 2);
    out.AppendDecimal(static_cast<uint64_t>(t.minute), 2);
    out.AppendDecimal(static_cast<uint64_t>(t.second), 2);
    if (number > 1) out.AppendChar('-').AppendDecimal(number);
    out.Append(".dmp");
}

int64_t CrashDumpClockSeconds() {
    // The pointer is loaded once, so a reset to null between the test and the call does no harm.
    if (int64_t(*clock)() = injectedClock.load()) return clock();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

void SetCrashDumpClockForTesting(int64_t (*clock)()) { injectedClock.store(clock); }

std::vector<std::filesystem::path> ListCrashDumps() {
    std::vector<Entry> entries = OwnFiles(&IsCrashDumpName);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Whole seconds decide first; nanoseconds only separate files changed within the same
        // second.
        if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
        return a.modified.tv_nsec > b.modified.tv_nsec;
    });
    std::vector<std::filesystem::path> paths;
    for (Entry& entry : entries) paths.push_back(std::move(entry.path));
    return paths;
}

std::filesystem::path GetNewestCrashDump() {
    std::vector<std::filesystem::path> dumps = ListCrashDumps();
    return dumps.empty() ? std::filesystem::path() : dumps.front();
}

bool HasCrashDump() { return !GetNewestCrashDump().empty(); }

void DeleteCrashDumps() {
    // A failed unlink does not stop the loop. No name passes both tests, as one wants ".dmp" at
    // the end and the other ".part".
    for (const Entry& entry : OwnFiles(&IsCrashDumpName)) ::unlink(entry.path.c_str());
    for (const Entry& entry : OwnFiles(&IsPartName)) ::unlink(entry.path.c_str());
}

}  // namespace app
