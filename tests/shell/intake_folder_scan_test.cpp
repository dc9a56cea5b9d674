#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/intake/file_intake.h"
#include "shell/intake/folder_scans.h"
#include "shell/intake/folder_walk.h"
#include "tests/shell/intake_test_support.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    test_support::WriteFile(file, "x");
}

// root/a.eml, root/B.EML, root/note.txt, root/c.msg, root/sub/d.Eml, root/sub/deeper/e.eml,
// root/sub/deeper/f.eml.txt and root/folder.eml/g.eml (a folder that looks like a message).
class IntakeTree : public testing::Test {
protected:
    IntakeTree() {
        for (const char* name : {"a.eml", "B.EML", "note.txt", "c.msg", "sub/d.Eml",
                                 "sub/deeper/e.eml", "sub/deeper/f.eml.txt", "folder.eml/g.eml"}) {
            Touch(root() / name);
        }
    }
    fs::path root() const { return temp_.path() / "root"; }

    std::vector<fs::path> Walk(const fs::path& folder, bool recurse) {
        std::vector<fs::path> found;
        std::atomic<bool> cancel{false};
        shell::FolderWalkOutcome outcome = shell::WalkFolder(
            folder, {recurse, 0ms}, cancel, [&](const fs::path& file) { found.push_back(file); });
        EXPECT_EQ(outcome.filesFound, found.size());
        EXPECT_FALSE(outcome.cancelled);
        return found;
    }

    test_support::TempFolder temp_;
};

TEST_F(IntakeTree, AWalkFindsTheMessageFilesWithOrWithoutSubfolders) {
    EXPECT_EQ(Walk(root(), false), (std::vector<fs::path>{root() / "B.EML", root() / "a.eml"}));
    // Depth first, each folder in name order.
    EXPECT_EQ(
        Walk(root(), true),
        (std::vector<fs::path>{root() / "B.EML", root() / "a.eml", root() / "folder.eml" / "g.eml",
                               root() / "sub" / "d.Eml", root() / "sub" / "deeper" / "e.eml"}));
    // A folder that does not exist or cannot be read adds nothing.
    EXPECT_TRUE(Walk(root() / "missing", true).empty());
    fs::permissions(root() / "sub", fs::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(Walk(root(), true).size(), 3u);
    }
    fs::permissions(root() / "sub", fs::perms::owner_all);
}

TEST_F(IntakeTree, LinksAreFollowedButALoopIsWalkedOnce) {
    fs::create_directory_symlink(root(), root() / "sub" / "deeper" / "back to root");
    fs::create_directory_symlink(root() / "sub", root() / "sub" / "self");
    fs::create_symlink(root() / "a.eml", root() / "sub" / "linked.eml");
    fs::create_symlink(root() / "gone.eml", root() / "sub" / "dangling.eml");
    const auto found = Walk(root(), true);
    EXPECT_EQ(found, (std::vector<fs::path>{
                         root() / "B.EML", root() / "a.eml", root() / "folder.eml" / "g.eml",
                         root() / "sub" / "d.Eml", root() / "sub" / "deeper" / "e.eml",
                         root() / "sub" / "linked.eml"}));
    // A link to a folder outside the walked tree is walked.
    test_support::TempFolder outside;
    Touch(outside / "out.eml");
    fs::create_directory_symlink(outside.path(), root() / "outside");
    EXPECT_EQ(Walk(root(), false).size(), 2u);
    EXPECT_EQ(Walk(root(), true).size(), 7u);
}

// The UI side of the scans: posted calls run on the test's thread.
class IntakeScans : public IntakeTree {
protected:
    shell::FolderScansOptions Options(std::chrono::milliseconds wait = 0ms) {
        return {wait, ui_.Poster()};
    }
    PostedCalls ui_;
};

TEST_F(IntakeScans, TenThousandFilesAllArriveBeforeTheirScansEnd) {
    const fs::path big = temp_.path() / "big";
    fs::create_directories(big / "inner");
    for (int i = 0; i < 10000; ++i) {
        test_support::WriteFile(big / (i % 2 ? "inner" : "") / ("m" + std::to_string(i) + ".eml"),
                                "");
    }
    shell::FolderScans scans(Options());
    std::vector<fs::path> files;
    std::optional<shell::FolderScanOutcome> ended;
    const shell::FolderScanId id = scans.Start(
        {big}, true, [&](const fs::path& file) { files.push_back(file); },
        [&](const shell::FolderScanOutcome& outcome) {
            EXPECT_EQ(files.size(), 10000u);  // the end comes after the last file
            ended = outcome;
        });
    EXPECT_EQ(scans.Running(), 1u);
    ASSERT_TRUE(ui_.RunUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(ended->id, id);
    EXPECT_EQ(ended->filesFound, 10000u);
    EXPECT_FALSE(ended->cancelled);
    EXPECT_EQ(scans.Running(), 0u);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(std::unique(files.begin(), files.end()), files.end());
}

TEST_F(IntakeScans, TwoScansAtOnceEachEndWithItsOwnFolderAndFiles) {
    shell::FolderScans scans(Options());
    std::map<shell::FolderScanId, std::vector<fs::path>> files;
    std::map<shell::FolderScanId, shell::FolderScanOutcome> ends;
    auto start = [&](const fs::path& folder, bool recurse) {
        auto id = std::make_shared<shell::FolderScanId>(0);
        *id = scans.Start(
            {folder}, recurse, [&files, id](const fs::path& file) { files[*id].push_back(file); },
            [&ends](const shell::FolderScanOutcome& outcome) { ends[outcome.id] = outcome; });
        return *id;
    };
    const auto first = start(root(), false);
    const auto second = start(root() / "sub", true);
    EXPECT_NE(first, second);
    EXPECT_EQ(scans.Running(), 2u);
    ASSERT_TRUE(ui_.RunUntil([&] { return ends.size() == 2; }));
    EXPECT_EQ(ends[first].folders, (std::vector<fs::path>{root()}));
    EXPECT_EQ(ends[first].filesFound, 2u);
    EXPECT_EQ(files[first], (std::vector<fs::path>{root() / "B.EML", root() / "a.eml"}));
    EXPECT_EQ(ends[second].folders, (std::vector<fs::path>{root() / "sub"}));
    EXPECT_EQ(files[second], (std::vector<fs::path>{root() / "sub" / "d.Eml",
                                                    root() / "sub" / "deeper" / "e.eml"}));
    EXPECT_FALSE(ends[first].cancelled || ends[second].cancelled);
}

TEST_F(IntakeScans, CancelStopsOneScanOrAllAndEachStillEnds) {
    // With the program's pause each file takes a while, so the scans are still going.
    for (int i = 0; i < 200; ++i) Touch(root() / "many" / ("n" + std::to_string(i) + ".eml"));
    shell::FolderScans scans(Options(5ms));
    std::map<shell::FolderScanId, shell::FolderScanOutcome> ends;
    auto onEnd = [&ends](const shell::FolderScanOutcome& outcome) { ends[outcome.id] = outcome; };
    const auto kept = scans.Start({root() / "sub"}, true, {}, onEnd);
    const auto cancelled = scans.Start({root() / "many"}, true, {}, onEnd);
    scans.Cancel(cancelled);
    ASSERT_TRUE(ui_.RunUntil([&] { return ends.size() == 2; }));
    EXPECT_FALSE(ends[kept].cancelled);
    EXPECT_EQ(ends[kept].filesFound, 2u);
    EXPECT_TRUE(ends[cancelled].cancelled);
    EXPECT_LT(ends[cancelled].filesFound, 200u);

    ends.clear();
    const auto a = scans.Start({root() / "many"}, true, {}, onEnd);
    const auto b = scans.Start({root() / "many", root()}, true, {}, onEnd);
    std::this_thread::sleep_for(20ms);
    scans.CancelAll();
    ASSERT_TRUE(ui_.RunUntil([&] { return ends.size() == 2; }));
    EXPECT_TRUE(ends[a].cancelled && ends[b].cancelled);
    EXPECT_LT(ends[b].filesFound, 200u);
    EXPECT_EQ(scans.Running(), 0u);
}

TEST_F(IntakeScans, StopAndWaitEndsTheScansAndDeliversNothingMore) {
    for (int i = 0; i < 200; ++i) Touch(root() / "many" / ("n" + std::to_string(i) + ".eml"));
    size_t delivered = 0;
    bool ended = false;
    {
        shell::FolderScans scans(Options(5ms));
        scans.Start(
            {root() / "many"}, true, [&](const fs::path&) { ++delivered; },
            [&](const shell::FolderScanOutcome&) { ended = true; });
        std::this_thread::sleep_for(30ms);
        const auto start = std::chrono::steady_clock::now();
        scans.StopAndWait();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(scans.Start({root()}, true, {}, {}), 0u);
    }
    ui_.RunPending();  // what the scan posted before it stopped finds nobody
    EXPECT_EQ(delivered, 0u);
    EXPECT_FALSE(ended);
}

// The intake on top of the scans: what each route lists.
class Intake : public IntakeScans {
protected:
    Intake()
        : intake_(Options(), {[this](const std::vector<fs::path>& files, shell::IntakeRoute route) {
                                  groups_.push_back(files.size());
                                  for (const fs::path& file : files) {
                                      listed_.push_back(file);
                                      routes_.push_back(route);
                                  }
                              },
                              [this](size_t running) { running_.push_back(running); }}) {}

    std::vector<fs::path> listed_;
    std::vector<shell::IntakeRoute> routes_;
    std::vector<size_t> groups_;  // how many files each call of the list brought
    std::vector<size_t> running_;
    shell::FileIntake intake_;
};

TEST_F(Intake, FilesAreListedEachTimeTheyComeAndOthersPassedOver) {
    intake_.AddFiles({root() / "a.eml", root() / "c.msg", root() / "B.EML", root() / "a.eml"},
                     shell::IntakeRoute::FileDialog);
    EXPECT_EQ(listed_,
              (std::vector<fs::path>{root() / "a.eml", root() / "B.EML", root() / "a.eml"}));
    EXPECT_EQ(groups_, (std::vector<size_t>{3}));  // the selection at once
    intake_.AddFiles({root() / "c.msg"}, shell::IntakeRoute::FileDialog);
    EXPECT_EQ(groups_, (std::vector<size_t>{3}));  // nothing to list is no call
    EXPECT_TRUE(running_.empty());
    EXPECT_TRUE(shell::MayBecomePreview(shell::IntakeRoute::FileDialog));
    EXPECT_TRUE(shell::MayBecomePreview(shell::IntakeRoute::CommandLine));
    EXPECT_FALSE(shell::MayBecomePreview(shell::IntakeRoute::HandOver));
    EXPECT_FALSE(shell::MayBecomePreview(shell::IntakeRoute::FolderScan));
}

TEST_F(Intake, ADropListsItsFilesAndWalksItsFoldersWithSubfolders) {
    intake_.AddFolder(root() / "missing", false);  // the Add Folder choice does not hold here
    ASSERT_TRUE(ui_.RunUntil([&] { return intake_.ScansRunning() == 0; }));
    running_.clear();
    intake_.AddDropped(
        {root() / "note.txt", root() / "sub", root() / "a.eml", root() / "folder.eml"});
    EXPECT_EQ(listed_, (std::vector<fs::path>{root() / "a.eml"}));
    EXPECT_EQ(running_, (std::vector<size_t>{1}));
    ASSERT_TRUE(ui_.RunUntil([&] { return intake_.ScansRunning() == 0; }));
    EXPECT_EQ(listed_, (std::vector<fs::path>{root() / "a.eml", root() / "sub" / "d.Eml",
                                              root() / "sub" / "deeper" / "e.eml",
                                              root() / "folder.eml" / "g.eml"}));
    EXPECT_EQ(routes_, (std::vector<shell::IntakeRoute>{
                           shell::IntakeRoute::Drop, shell::IntakeRoute::FolderScan,
                           shell::IntakeRoute::FolderScan, shell::IntakeRoute::FolderScan}));
    EXPECT_EQ(running_, (std::vector<size_t>{1, 0}));
}

TEST_F(Intake, APathOfTheCommandLineOrASocketIsListedOrScannedAsAddFolderLastChose) {
    EXPECT_TRUE(intake_.recurseSubfolders());
    intake_.AddPath(root() / "sub", shell::IntakeRoute::HandOver);
    ASSERT_TRUE(ui_.RunUntil([&] { return listed_.size() == 2 && intake_.ScansRunning() == 0; }));
    listed_.clear();
    intake_.AddFolder(root(), false);
    ASSERT_TRUE(ui_.RunUntil([&] { return intake_.ScansRunning() == 0; }));
    EXPECT_FALSE(intake_.recurseSubfolders());
    EXPECT_EQ(listed_.size(), 2u);
    listed_.clear();
    routes_.clear();
    intake_.AddPath(root() / "sub", shell::IntakeRoute::CommandLine);  // now without subfolders
    intake_.AddPath(root() / "note.txt", shell::IntakeRoute::CommandLine);
    intake_.AddPath(root() / "sub" / "deeper" / "e.eml", shell::IntakeRoute::CommandLine);
    ASSERT_TRUE(ui_.RunUntil([&] { return listed_.size() == 2 && intake_.ScansRunning() == 0; }));
    EXPECT_EQ(listed_, (std::vector<fs::path>{root() / "sub" / "deeper" / "e.eml",
                                              root() / "sub" / "d.Eml"}));
    EXPECT_EQ(routes_, (std::vector<shell::IntakeRoute>{shell::IntakeRoute::CommandLine,
                                                        shell::IntakeRoute::FolderScan}));
}

// A scan hands its files to the list ten at a time and the rest at its end, in the order found,
// so that a long scan is taken in and painted by the group, not by the row.
TEST_F(Intake, AScanListsItsFilesInGroupsOfTen) {
    struct Case {
        int files;
        std::vector<size_t> groups;
    };
    const Case cases[] = {
        {0, {}},
        {7, {7}},
        {10, {10}},
        {25, {10, 10, 5}},
        {95, {10, 10, 10, 10, 10, 10, 10, 10, 10, 5}},
    };
    for (const Case& c : cases) {
        const fs::path folder = root() / ("scan" + std::to_string(c.files));
        fs::create_directories(folder);
        std::vector<fs::path> expected;
        for (int i = 0; i < c.files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "m%03d.eml", i);
            Touch(folder / name);
            expected.push_back(folder / name);
        }
        Touch(folder / "skipped.txt");
        listed_.clear();
        groups_.clear();
        running_.clear();
        intake_.AddFolder(folder, false);
        ASSERT_TRUE(ui_.RunUntil([&] { return intake_.ScansRunning() == 0; })) << c.files;
        EXPECT_EQ(groups_, c.groups) << c.files;
        EXPECT_EQ(listed_, expected) << c.files;
        // The last group is listed before the wait window hears that the scan ended.
        EXPECT_EQ(running_, (std::vector<size_t>{1, 0})) << c.files;
    }
}

TEST_F(Intake, ACancelledScanStillListsTheFilesItFound) {
    for (int i = 0; i < 205; ++i) Touch(root() / "many" / ("n" + std::to_string(i) + ".eml"));
    // The scan posts one call for each file it hands over and one for its end.
    std::atomic<size_t> posted{0};
    auto post = ui_.Poster();
    shell::FileIntake slow({5ms,
                            [&](std::function<void()> call) {
                                ++posted;
                                post(std::move(call));
                            }},
                           {[this](const std::vector<fs::path>& files, shell::IntakeRoute) {
                                groups_.push_back(files.size());
                                listed_.insert(listed_.end(), files.begin(), files.end());
                            },
                            {}});
    slow.ScanFolders({root() / "many"}, true);
    ASSERT_TRUE(ui_.RunUntil([&] { return listed_.size() >= 10; }));
    slow.CancelScans();
    ASSERT_TRUE(ui_.RunUntil([&] { return slow.ScansRunning() == 0; }));
    // Every file the walk handed over is listed, the part of a group included (also when the
    // walk ended before the cancel came).
    EXPECT_EQ(listed_.size(), posted - 1);
    for (size_t i = 0; i + 1 < groups_.size(); ++i) EXPECT_EQ(groups_[i], 10u) << i;
}

TEST_F(Intake, TheWaitWindowsCancelStopsEveryScan) {
    for (int i = 0; i < 200; ++i) Touch(root() / "many" / ("n" + std::to_string(i) + ".eml"));
    shell::FileIntake slow(Options(5ms),
                           {[this](const std::vector<fs::path>& files, shell::IntakeRoute) {
                                listed_.insert(listed_.end(), files.begin(), files.end());
                            },
                            {}});
    slow.ScanFolders({root() / "many"}, true);
    slow.ScanFolders({root() / "many"}, false);
    EXPECT_EQ(slow.ScansRunning(), 2u);
    std::this_thread::sleep_for(20ms);
    slow.CancelScans();
    ASSERT_TRUE(ui_.RunUntil([&] { return slow.ScansRunning() == 0; }));
    EXPECT_LT(listed_.size(), 400u);
}

}  // namespace
