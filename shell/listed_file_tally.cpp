/*
 * Keeps a running file count and byte sum, with one entry per path for its size and number of
 * rows. Remove subtracts the size that Add stored, so a file that changes on disk meanwhile does
 * not unbalance the sum.
 */
#include "shell/listed_file_tally.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace shell {

ListedFileTally::ListedFileTally(SizeReader reader) : reader_(std::move(reader)) {}

bool ListedFileTally::ReadFileSize(const std::string& path, uint64_t& size) {
    std::error_code error;
    const auto value = std::filesystem::file_size(path, error);
    if (error) return false;
    size = value;
    return true;
}

void ListedFileTally::Add(const std::string& path) {
    auto [it, added] = listed_.try_emplace(path);
    if (added && !reader_(path, it->second.size)) it->second.size = 0;
    ++it->second.rows;
    ++count_;
    totalBytes_ += it->second.size;
}

void ListedFileTally::Remove(const std::string& path) {
    auto it = listed_.find(path);
    if (it == listed_.end()) return;
    --count_;
    totalBytes_ -= it->second.size;
    // The entry goes with its last row, so adding the path again reads the size afresh.
    if (--it->second.rows == 0) listed_.erase(it);
}

void ListedFileTally::Clear() {
    listed_.clear();
    count_ = 0;
    totalBytes_ = 0;
}

}  // namespace shell
