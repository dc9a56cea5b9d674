#pragma once

// Small helpers shared by the test suites.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace test_support {

// True when the suites run in CI (CI set and not empty), where the shared mail corpus and the
// renderer must be there.
inline bool RunningInCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

// Leaves a test whose corpus or renderer is missing: skipped on a developer machine, failed in
// CI, so that a check never passes there without having run.
#define POSTREL_SKIP_OR_FAIL(message)                                          \
    do {                                                                       \
        if (::test_support::RunningInCi()) {                                   \
            GTEST_FAIL() << message << " (CI is set: this test may not skip)"; \
        }                                                                      \
        GTEST_SKIP() << message;                                               \
    } while (0)

// A fresh folder below the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "postrel-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A fresh folder on another file system than the system temp folder, removed at the end; its
// path is empty when the machine has none that we may write to.
class OtherFileSystemFolder {
public:
    OtherFileSystemFolder() {
        struct stat temp;
        if (::stat(std::filesystem::temp_directory_path().c_str(), &temp) != 0) return;
        for (const char* base : {"/dev/shm", "/var/tmp"}) {
            struct stat info;
            if (::stat(base, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_dev == temp.st_dev) {
                continue;
            }
            std::string pattern = std::string(base) + "/postrel-test-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
    }
    ~OtherFileSystemFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
    OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object and puts the old value back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

// Runs a shell command (test inputs only) and returns what it printed.
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

// While it lives, a reader that opens the FIFO at the path and waits there for a writer is let go
// at once, reading an empty stream, so code that should never open a FIFO fails its test instead
// of hanging it.
class FifoRescue {
public:
    explicit FifoRescue(const std::filesystem::path& fifo)
        : thread_([this, fifo] {
              while (!stop_) {
                  // Succeeds only while someone has the FIFO open for reading.
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~FifoRescue() {
        stop_ = true;
        thread_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The shared mail corpus: POSTREL_CORPUS_DIR from the environment when set (a work tree that
// does not stand beside it), else the folder beside the project.
inline std::filesystem::path CorpusFolder();

// The .eml files below these folders of the corpus, sorted; empty when the corpus is absent.
inline std::vector<std::filesystem::path> CorpusEmlFiles(
    std::initializer_list<const char*> folders = {"eml", "msg/samples"});

// The text with every run of blanks (space, tab, CR, LF) made one space, the ends trimmed.
inline std::string CollapseBlanks(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

inline std::filesystem::path CorpusFolder() {
    const char* fromEnvironment = std::getenv("POSTREL_CORPUS_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return POSTREL_CORPUS_DIR;
}

inline std::vector<std::filesystem::path> CorpusEmlFiles(
    std::initializer_list<const char*> folders) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root = CorpusFolder();
    std::error_code error;
    for (const char* folder : folders) {
        if (!std::filesystem::is_directory(root / folder, error)) continue;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root / folder, error)) {
            if (entry.is_regular_file(error) && entry.path().extension() == ".eml") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace test_support
