// Every test program runs with a home of its own: HOME, the XDG folders and TMPDIR point into a
// fresh folder below the system temp folder, made before main and removed when the program ends,
// so that no test reads or writes the user's settings, log, caches or temp folder. The programs
// the tests start inherit it; a test program started by a test program keeps its parent's.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/private_home.h"

namespace {

class PrivateHome {
public:
    PrivateHome() {
        if (::getenv(test_support::kPrivateHomeVariable) != nullptr) return;
        std::error_code failure;
        std::string pattern =
            (std::filesystem::temp_directory_path(failure) / "postrel-home-XXXXXX").string();
        if (failure || ::mkdtemp(pattern.data()) == nullptr) Fail("cannot make the folder");
        root_ = pattern;
        owner_ = ::getpid();
        const std::filesystem::path home = root_ / "home";
        Point("HOME", home);
        Point("XDG_CONFIG_HOME", home / ".config");
        Point("XDG_STATE_HOME", home / ".local" / "state");
        Point("XDG_CACHE_HOME", home / ".cache");
        Point("XDG_DATA_HOME", home / ".local" / "share");
        Point("XDG_RUNTIME_DIR", root_ / "runtime");
        Point("TMPDIR", root_ / "tmp");
        ::setenv(test_support::kPrivateHomeVariable, root_.c_str(), 1);
    }
    ~PrivateHome() {
        // A forked child that ends through exit() leaves the folder to the program.
        if (root_.empty() || ::getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "test program: %s for its private home\n", what);
        std::abort();
    }
    static void Point(const char* variable, const std::filesystem::path& folder) {
        std::error_code failure;
        std::filesystem::create_directories(folder, failure);
        if (failure || ::chmod(folder.c_str(), 0700) != 0) Fail(variable);
        ::setenv(variable, folder.c_str(), 1);
    }

    std::filesystem::path root_;
    pid_t owner_ = 0;
};

const PrivateHome privateHome;

}  // namespace
