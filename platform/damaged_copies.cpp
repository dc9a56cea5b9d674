#include "platform/damaged_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr unsigned kMaxCopiesPerSecond = 99;
// "YYYYMMDD-HHMMSS"
constexpr size_t kStampLength = 15;

std::string CopyPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".bad-";
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Copy {
    std::string stamp;
    unsigned number;
    std::filesystem::path path;
};

// The time stamp and number of a copy's name after the prefix; false for any other name.
bool ParseCopyName(std::string_view rest, std::string& stamp, unsigned& number) {
    if (rest.size() < kStampLength || !IsDigits(rest.substr(0, 8)) || rest[8] != '-' ||
        !IsDigits(rest.substr(9, 6))) {
        return false;
    }
    stamp = rest.substr(0, kStampLength);
    number = 1;
    if (rest.size() == kStampLength) return true;
    const std::string_view suffix = rest.substr(kStampLength);
    if (suffix.size() < 2 || suffix.size() > 3 || suffix[0] != '-' || suffix[1] == '0' ||
        !IsDigits(suffix.substr(1))) {
        return false;
    }
    number = static_cast<unsigned>(std::stoul(std::string(suffix.substr(1))));
    return number >= 2 && number <= kMaxCopiesPerSecond;
}

}  // namespace

std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& file, std::time_t now) {
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return {};
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) != kStampLength) return {};
    const std::filesystem::path base = file.parent_path() / (CopyPrefix(file) + stamp);
    for (unsigned number = 1; number <= kMaxCopiesPerSecond; ++number) {
        std::filesystem::path candidate = base;
        if (number > 1) candidate += "-" + std::to_string(number);
        struct stat info;
        if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) return candidate;
    }
    return {};
}

void RemoveOldDamagedCopies(const std::filesystem::path& file,
                            const std::filesystem::path& justMade) {
    const std::string prefix = CopyPrefix(file);
    std::vector<Copy> copies;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), failure)) {
        const std::string name = entry.path().filename().string();
        Copy copy;
        if (!name.starts_with(prefix) ||
            !ParseCopyName(std::string_view(name).substr(prefix.size()), copy.stamp, copy.number)) {
            continue;
        }
        struct stat info;
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        copy.path = entry.path();
        copies.push_back(std::move(copy));
    }
    if (copies.size() <= kKeptDamagedCopies) return;
    std::sort(copies.begin(), copies.end(), [&justMade](const Copy& a, const Copy& b) {
        const bool aJustMade = a.path == justMade;
        const bool bJustMade = b.path == justMade;
        if (aJustMade != bJustMade) return aJustMade;
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    for (size_t i = kKeptDamagedCopies; i < copies.size(); ++i) ::unlink(copies[i].path.c_str());
}

}  // namespace platform
