#include "shell/listed_file_tally.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/test_support.h"

namespace {

using shell::ListedFileTally;

// The counter through rows coming and going: each step changes the count and the total by the
// row's file alone, and each path's size is read only while it has no row.
TEST(ListedFileTally, FollowsEveryAddRemoveAndClear) {
    enum class Step { Add, Remove, Clear };
    struct Case {
        Step step;
        const char* path;
        size_t count;
        uint64_t total;
        int readsOfPath;  // how often the path's size has been read after the step
    };
    std::map<std::string, int> reads;
    std::map<std::string, uint64_t> sizes = {{"/a", 200}, {"/bb", 300}, {"/empty", 0}};
    ListedFileTally tally([&](const std::string& path, uint64_t& size) {
        ++reads[path];
        auto it = sizes.find(path);
        if (it == sizes.end()) return false;
        size = it->second;
        return true;
    });
    const Case steps[] = {
        {Step::Add, "/a", 1, 200, 1},
        {Step::Add, "/bb", 2, 500, 1},
        {Step::Add, "/a", 3, 700, 1},  // the same file twice: two rows, read once
        {Step::Add, "/unreadable", 4, 700, 1},
        {Step::Add, "/empty", 5, 700, 1},
        {Step::Remove, "/a", 4, 500, 1},
        {Step::Remove, "/never listed", 4, 500, 0},
        {Step::Remove, "/unreadable", 3, 500, 1},
        {Step::Remove, "/unreadable", 3, 500, 1},  // its only row is gone already
        {Step::Remove, "/a", 2, 300, 1},
        {Step::Add, "/a", 3, 500, 2},  // listed anew: read anew
        {Step::Clear, "", 0, 0, 0},
        {Step::Add, "/bb", 1, 300, 2},
        {Step::Remove, "/bb", 0, 0, 2},
        {Step::Remove, "/bb", 0, 0, 2},
    };
    int index = 0;
    for (const Case& c : steps) {
        switch (c.step) {
            case Step::Add:
                tally.Add(c.path);
                break;
            case Step::Remove:
                tally.Remove(c.path);
                break;
            case Step::Clear:
                tally.Clear();
                break;
        }
        EXPECT_EQ(tally.count(), c.count) << "step " << index;
        EXPECT_EQ(tally.totalBytes(), c.total) << "step " << index;
        EXPECT_EQ(reads[c.path], c.readsOfPath) << "step " << index;
        ++index;
    }
}

TEST(ListedFileTally, ReadsRealFileSizes) {
    test_support::TempFolder folder;
    test_support::WriteFile(folder / "m.eml", std::string(1536, 'x'));
    ListedFileTally tally;
    tally.Add((folder / "m.eml").string());
    tally.Add((folder / "gone.eml").string());
    EXPECT_EQ(tally.count(), 2u);
    EXPECT_EQ(tally.totalBytes(), 1536u);
    // The size stays what it was when the row came, so that removing the row takes away what it
    // added even when the file has grown since.
    test_support::WriteFile(folder / "m.eml", std::string(4000, 'x'));
    tally.Remove((folder / "m.eml").string());
    EXPECT_EQ(tally.totalBytes(), 0u);
    EXPECT_EQ(tally.count(), 1u);
}

}  // namespace
