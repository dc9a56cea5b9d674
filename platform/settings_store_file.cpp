/*
 * Keeps the settings in one file that several running copies of the program may share. Open reads
 * it, or creates it when it is missing or damaged; Set collects changes in pending_; Save reads
 * the file again under an exclusive lock, lays the pending changes over it and replaces it as a
 * whole. Plain reads take no lock, since writers swap in a complete file. A damaged file is set
 * aside under another name before a new one is written, and problems go to the handler given at
 * construction.
 */
#include "platform/settings_store_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/damaged_copies.h"
#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/file_moves.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/settings_store_format.h"

namespace platform {
namespace {

// Appends to the name itself, without a separator: "PostrelKey.reg" with ".lock" gives
// "PostrelKey.reg.lock" in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A rename or a new name lives in the folder, so syncing the file alone does not make it last
// through a power loss. Best effort: a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// Writes a new file where nothing is yet and syncs it.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor out(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) return false;
    const bool ok = WriteAll(out.get(), bytes) && ::fsync(out.get()) == 0;
    // Closed by hand because the result matters: a failing close makes the write count as failed.
    // The close stands first in the condition, so it also happens after a failed write.
    return ::close(out.release()) == 0 && ok;
}

// An exclusive flock on the lock file beside the settings file, held while the object lives.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
        if (!fd_.valid()) return;
        // Waits as long as another copy holds the lock; a signal merely restarts the wait. After
        // another error the descriptor is dropped, so held() gives false.
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                fd_ = Descriptor();
                return;
            }
        }
    }
    bool held() const { return fd_.valid(); }

private:
    Descriptor fd_;  // closing it releases the lock
};

// Reads on until the text is longer than the limit, so the result may exceed it by up to one
// buffer. That excess is how the caller tells a file that is too large from one of exactly the
// limit. When ok comes back false, the text is just the part read before the error.
std::string ReadRest(int fd, size_t limit, bool& ok) {
    std::string text;
    char buffer[16384];
    ok = true;
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file,
                                     SettingsStoreProblemHandler onProblem)
    : file_(std::move(file)), onProblem_(std::move(onProblem)) {}

std::filesystem::path FileSettingsStore::DefaultPath() {
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME or HOME is passed over like a missing one, as the path would
    // otherwise depend on the current folder.
    if (const auto xdg = ReadEnvironment("XDG_CONFIG_HOME");
        xdg && !xdg->empty() && xdg->front() == '/') {
        config = *xdg;
    } else {
        std::filesystem::path home;
        if (const auto fromEnvironment = ReadEnvironment("HOME");
            fromEnvironment && !fromEnvironment->empty() && fromEnvironment->front() == '/') {
            home = *fromEnvironment;
        } else {
            std::vector<char> buffer(16384);
            passwd entry;
            passwd* found = nullptr;
            // A user without an entry gives 0 with found left null, so both are checked. The
            // strings of the entry point into buffer, and home takes its copy while that is still
            // alive.
            if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
                found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
                home = found->pw_dir;
            }
        }
        // An empty path means no settings place is known; Open and Save report it and fail.
        if (home.empty()) return {};
        config = home / ".config";
    }
    return config / "corvalent" / "PostrelKey.reg";
}

void FileSettingsStore::Report(SettingsStoreProblem::Kind kind, std::string reason,
                               std::filesystem::path setAsidePath) const {
    if (!onProblem_) return;
    onProblem_(SettingsStoreProblem{kind, file_, std::move(setAsidePath), std::move(reason)});
}

// Sorts what is at the path into the states that Open and Save act on. Missing and Damaged allow a
// fresh file to be written; NotRegular and Unreadable do not, so an object that could not be
// examined is left alone.
FileSettingsStore::FileContents FileSettingsStore::ReadFile() const {
    FileContents contents;
    // O_NONBLOCK: a FIFO in place of the file is never waited on.
    Descriptor in(::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid()) {
        if (errno == ENOENT) {
            // The one open error that means there is nothing to lose.
            contents.state = ReadState::Missing;
        } else if (errno == ELOOP) {
            contents.state = ReadState::NotRegular;
            contents.reason = "the settings file is a symbolic link";
        } else {
            contents.state = ReadState::Unreadable;
            contents.reason = "the settings file cannot be opened";
        }
        return contents;
    }
    struct stat info;
    // Checked on the open descriptor rather than the path, so the answer is about the very object
    // that is read next.
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.state = ReadState::NotRegular;
        contents.reason = "the settings file is not a regular file";
        return contents;
    }
    bool ok = false;
    const std::string text = ReadRest(in.get(), kMaxSettingsFileBytes, ok);
    if (!ok) {
        contents.state = ReadState::Unreadable;
        contents.reason = "the settings file cannot be read";
        return contents;
    }
    if (text.size() > kMaxSettingsFileBytes) {
        contents.state = ReadState::Damaged;
        contents.reason = "the settings file is too large";
        return contents;
    }
    ParsedSettingsFile parsed = ParseSettingsFile(text);
    // Without the header nothing shows that this is a settings file, so the whole of it counts as
    // damaged. Bad lines under a good header are merely counted, and the values around them stay
    // usable.
    if (!parsed.headerFound) {
        contents.state = ReadState::Damaged;
        contents.reason = "the settings file has no settings header";
        return contents;
    }
    contents.state = ReadState::Good;
    contents.values = std::move(parsed.values);
    contents.malformedLines = parsed.malformedLines.size();
    if (contents.malformedLines > 0) {
        contents.reason = "the settings file has " + std::to_string(contents.malformedLines) +
                          " unreadable line(s); first at line " +
                          std::to_string(parsed.malformedLines.front());
    }
    return contents;
}

// Keeps the damaged file under a name of its own (platform/damaged_copies.h), never in place of
// an earlier copy, and removes the oldest copies beyond the few kept. With keepFile the file
// stays where it is (it is copied), else it is moved.
bool FileSettingsStore::SetAside(const std::string& reason, bool keepFile) {
    const std::filesystem::path bad = FreeDamagedCopyName(file_, std::time(nullptr));
    bool ok = !bad.empty();
    // A copy leaves the original in place for the caller to replace, so the settings never vanish
    // if the later write fails. A move is enough when the file yields no values.
    if (ok && keepFile) {
        Descriptor in(::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        bool readOk = false;
        const std::string text =
            in.valid() ? ReadRest(in.get(), kMaxSettingsFileBytes, readOk) : std::string();
        ok = readOk && WriteNewFile(bad, text);
    } else if (ok) {
        ok = MoveFileNoReplace(file_, bad);
    }
    if (ok) {
        // Older copies are removed after the new one exists, so a failed attempt costs none of
        // them.
        RemoveOldDamagedCopies(file_, bad);
        SyncFolder(file_.parent_path());
        Report(SettingsStoreProblem::Kind::SetAside, reason, bad);
    } else {
        Report(SettingsStoreProblem::Kind::SaveFailed, reason + "; it cannot be set aside");
    }
    return ok;
}

// The caller must hold the store lock: the temp name is fixed, and the unlink would otherwise
// remove a file that another copy is still writing.
bool FileSettingsStore::WriteFile(const SettingValues& values) {
    // Under the store lock no other copy writes the temp file; one left by a copy that died goes.
    const std::filesystem::path temp = WithSuffix(file_, ".tmp");
    ::unlink(temp.c_str());
    if (!ReplaceFileThroughTemp(file_, temp, FormatSettingsFile(values), 0600, beforeReplace_)) {
        return false;
    }
    SyncFolder(file_.parent_path());
    return true;
}

StoreOpenResult FileSettingsStore::Open() {
    if (file_.empty()) {
        Report(SettingsStoreProblem::Kind::Unreadable, "there is no settings folder");
        return StoreOpenResult::Failed;
    }
    if (!EnsurePrivateFolder(file_.parent_path())) {
        Report(SettingsStoreProblem::Kind::Unreadable, "the settings folder cannot be created");
        return StoreOpenResult::Failed;
    }
    FileContents contents = ReadFile();
    // Declared outside the block so that the lock stays held through SetAside and WriteFile below,
    // until Open returns.
    std::optional<StoreLock> lock;
    if (contents.state == ReadState::Missing || contents.state == ReadState::Damaged) {
        // Creating or setting aside: look again under the lock, another copy may have been first.
        lock.emplace(WithSuffix(file_, ".lock"));
        if (!lock->held()) {
            Report(SettingsStoreProblem::Kind::Unreadable, "the settings lock cannot be taken");
            return StoreOpenResult::Failed;
        }
        contents = ReadFile();
    }
    // After a second read this is the state seen under the lock. If another copy created the file
    // in between, it is Good now and gets opened instead of overwritten.
    switch (contents.state) {
        case ReadState::Good:
            stored_ = std::move(contents.values);
            return StoreOpenResult::Opened;
        case ReadState::NotRegular:
            stored_.clear();
            Report(SettingsStoreProblem::Kind::NotARegularFile, contents.reason);
            return StoreOpenResult::Failed;
        case ReadState::Unreadable:
            stored_.clear();
            Report(SettingsStoreProblem::Kind::Unreadable, contents.reason);
            return StoreOpenResult::Failed;
        case ReadState::Damaged:
            stored_.clear();
            // If the damaged file cannot be moved away, no new one is written over it.
            if (!SetAside(contents.reason, false)) return StoreOpenResult::Failed;
            break;
        case ReadState::Missing:
            stored_.clear();
            break;
    }
    // Reached for a missing file or one just set aside; writes a file without values, so later
    // starts find a store.
    if (!WriteFile({})) {
        Report(SettingsStoreProblem::Kind::SaveFailed, "the settings file cannot be created");
        return StoreOpenResult::Failed;
    }
    return StoreOpenResult::Created;
}

// Pending values come first, and a pending one that is too large does not fall back to the stored
// one.
SettingLookup FileSettingsStore::Query(std::string_view name, size_t maxBytes) const {
    if (pending_.find(name) != pending_.end()) return LookUpSetting(pending_, name, maxBytes);
    return LookUpSetting(stored_, name, maxBytes);
}

void FileSettingsStore::Set(std::string_view name, SettingValue value) {
    if (!IsStorableSetting(name, value)) return;
    pending_.insert_or_assign(std::string(name), std::move(value));
}

// Works as read, merge and replace under one lock, so two copies saving at once cannot lose each
// other's changes. On a false return pending_ is left as it was and Save can be tried again.
bool FileSettingsStore::Save() {
    // With nothing set there is no need for a folder, a lock or a rewrite, and the file stays
    // untouched.
    if (pending_.empty()) return true;
    if (file_.empty() || !EnsurePrivateFolder(file_.parent_path())) {
        Report(SettingsStoreProblem::Kind::SaveFailed, "the settings folder cannot be created");
        return false;
    }
    StoreLock lock(WithSuffix(file_, ".lock"));
    if (!lock.held()) {
        Report(SettingsStoreProblem::Kind::SaveFailed, "the settings lock cannot be taken");
        return false;
    }
    // What another copy of the program saved meanwhile is the base the changes go over.
    FileContents contents = ReadFile();
    // Two of the states end the save, because replacing something that cannot be read could
    // destroy it. The others go on with the values found, or with none.
    switch (contents.state) {
        case ReadState::NotRegular:
            Report(SettingsStoreProblem::Kind::NotARegularFile, contents.reason);
            return false;
        case ReadState::Unreadable:
            Report(SettingsStoreProblem::Kind::SaveFailed, contents.reason);
            return false;
        case ReadState::Damaged:
            // Nothing could be read from the damaged file, so the new one will hold just the
            // pending values.
            if (!SetAside(contents.reason, false)) return false;
            contents.values.clear();
            break;
        case ReadState::Good:
            // The rewrite drops the lines that could not be read: keep the file as it was.
            if (contents.malformedLines > 0 && !SetAside(contents.reason, true)) return false;
            break;
        case ReadState::Missing:
            break;
    }
    SettingValues merged = std::move(contents.values);
    // The values are copied, not moved: if the write fails, pending_ still holds them. For a name
    // in both, the pending value wins; with a=1, b=2 in the file and b=3 pending, a=1, b=3 is
    // written.
    for (auto& [name, value] : pending_) merged.insert_or_assign(name, value);
    if (!WriteFile(merged)) {
        Report(SettingsStoreProblem::Kind::SaveFailed, "the settings file cannot be written");
        return false;
    }
    // Updated after the write succeeded, so stored_ mirrors the file, including what other copies
    // had saved.
    stored_ = std::move(merged);
    pending_.clear();
    return true;
}

}  // namespace platform
