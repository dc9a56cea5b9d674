#pragma once

// The file counter of the list: how many files are listed and how many bytes they hold, kept up
// as rows are added and removed, so that no change ever sums the whole list again. Window-free.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace shell {

class ListedFileTally {
public:
    using SizeReader = std::function<bool(const std::string& path, uint64_t& size)>;
    explicit ListedFileTally(SizeReader reader = ReadFileSize);

    // A row of the path was added. Its size is read when no other row has the path, else the
    // size read for that row counts again; a file that cannot be read counts 0 bytes.
    void Add(const std::string& path);
    // A row of the path was removed; a path without a row changes nothing.
    void Remove(const std::string& path);
    // The list was emptied.
    void Clear();

    size_t count() const { return count_; }
    uint64_t totalBytes() const { return totalBytes_; }

    static bool ReadFileSize(const std::string& path, uint64_t& size);

private:
    struct Listed {
        uint64_t size = 0;
        size_t rows = 0;
    };

    SizeReader reader_;
    std::unordered_map<std::string, Listed> listed_;
    size_t count_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace shell
