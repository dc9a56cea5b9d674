/*
 * Checks that the message preview shows the right page and never leaves a work folder behind. A
 * fake host records the page and folder it was given, while a builder makes a real folder for each
 * page, so leftovers can be seen on disk. Each test drives the preview through adds, selections,
 * clearing and closing, then looks at the host, the builder's list and the temporary folder. The
 * last test repeats this with the engine's own builder and real message files.
 */
#include "shell/preview/current_message_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/shell/preview/fake_preview_host.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Makes a real folder with a page per build, so that a folder left behind shows on disk.
// Messages whose name contains "broken" fail without leaving anything.
class FolderMakingBuilder final : public shell::PreviewPageBuilder {
public:
    explicit FolderMakingBuilder(fs::path root) : root_(std::move(root)) {}

    // The message is recorded before anything else, so built counts attempts, failed ones
    // included. Its size also numbers the folders: the first build makes job_1, and a failed
    // second one would make the third build job_3. On failure page and workFolder are left
    // untouched.
    bool Build(const fs::path& message, fs::path& page, fs::path& workFolder) override {
        built.push_back(message);
        if (message.filename().string().find("broken") != std::string::npos) return false;
        workFolder = root_ / ("job_" + std::to_string(built.size()));
        fs::create_directories(workFolder);
        page = workFolder / "page.html";
        std::ofstream(page) << "<p>" << message.filename().string() << "</p>";
        return true;
    }
    void Remove(const fs::path& workFolder) override { fs::remove_all(workFolder); }

    std::vector<fs::path> built;

private:
    fs::path root_;
};

bool IsEmptyFolder(const fs::path& folder) {
    // The folder test comes first because is_empty throws for a path that does not exist.
    return fs::is_directory(folder) && fs::is_empty(folder);
}

class CurrentMessagePreviewTest : public ::testing::Test {
protected:
    // Without a pane in use nothing is built, so every test starts with it switched on.
    void SetUp() override { preview_.SetPaneInUse(true); }

    // The order of these members matters. The builder needs the folder's path when it is
    // constructed, and the preview comes last so that it is destroyed first, while the host and
    // builder it refers to still exist.
    test_support::TempFolder temp_;
    preview_test::FakePreviewHost host_;
    FolderMakingBuilder builder_{temp_.path()};
    shell::CurrentMessagePreview preview_{host_, builder_};
};

TEST_F(CurrentMessagePreviewTest, SelectingAnotherMessageReplacesThePageAndItsFolder) {
    preview_.MessageAdded("/mail/a.eml");
    preview_.MessageAdded("/mail/b.eml");  // later adds do not change the preview
    ASSERT_EQ(builder_.built, std::vector<fs::path>{"/mail/a.eml"});
    // Kept as a copy, because the next selection replaces the preview's folder and the old path is
    // needed to check that it is gone.
    const fs::path first = preview_.previewWorkFolder();
    EXPECT_EQ(host_.shownPage, first / "page.html");
    EXPECT_EQ(host_.allowedFolder, first);

    preview_.MessageSelected("/mail/b.eml");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(host_.shownPage, preview_.previewWorkFolder() / "page.html");

    preview_.MessageSelected("/mail/b.eml");  // the same row again: not rebuilt
    preview_.MessageSelected("");
    // One build for a and one for b; the last two selections add none.
    EXPECT_EQ(builder_.built.size(), 2u);
    // Counts the entries in the temporary folder: only the one made for b may be left.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp_.path()), fs::directory_iterator()), 1);
}

TEST_F(CurrentMessagePreviewTest, FailingOrForeignMessagesShowBlankAndKeepNoFolder) {
    preview_.MessageSelected("/mail/a.eml");
    ASSERT_FALSE(preview_.previewWorkFolder().empty());

    preview_.MessageSelected("/mail/broken.eml");
    EXPECT_TRUE(host_.shownPage.empty());
    EXPECT_TRUE(preview_.previewWorkFolder().empty());
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));

    // The extension is matched without regard to case, so this message is built like any other.
    preview_.MessageSelected("/mail/c.EML");
    ASSERT_FALSE(preview_.previewWorkFolder().empty());
    preview_.MessageSelected("/mail/notes.txt");  // not built, and the previous page goes
    EXPECT_TRUE(host_.shownPage.empty());
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));
    // The three attempts are a, broken and c. The text file was turned away before it reached the
    // builder.
    EXPECT_EQ(builder_.built.size(), 3u);
}

TEST_F(CurrentMessagePreviewTest, ClearingTheListForgetsTheMessageSoItShowsAgain) {
    preview_.MessageSelected("/mail/a.eml");
    preview_.ListEmptied();
    EXPECT_TRUE(host_.shownPage.empty());
    EXPECT_TRUE(preview_.currentMessage().empty());
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));

    // The same path as before the list was cleared. Had the preview still remembered it, this
    // would count as the same row again and nothing would be built.
    preview_.MessageSelected("/mail/a.eml");
    EXPECT_EQ(builder_.built.size(), 2u);
    EXPECT_FALSE(host_.shownPage.empty());
}

TEST_F(CurrentMessagePreviewTest, ClosingOrDroppingThePaneRemovesTheLastFolder) {
    preview_.MessageSelected("/mail/a.eml");
    preview_.Close();
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));

    preview_.MessageSelected("/mail/b.eml");
    preview_.SetPaneInUse(false);
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));
    preview_.MessageSelected("/mail/c.eml");  // no pane: nothing is built
    // Only a and b were built; the selection made without a pane did not reach the builder.
    EXPECT_EQ(builder_.built.size(), 2u);

    preview_.SetPaneInUse(true);
    preview_.ShowCurrentPreview();
    {
        // A second preview on the same host and builder. It is never closed, so its destructor has
        // to remove the folder.
        shell::CurrentMessagePreview window(host_, builder_);
        window.SetPaneInUse(true);
        window.MessageSelected("/mail/d.eml");
    }  // the window goes away with its page shown
    preview_.Close();
    // Covers both previews: the one destroyed above and the fixture's own, closed just before.
    EXPECT_TRUE(IsEmptyFolder(temp_.path()));
}

// The engine's own pages: select, reselect, clear and close leave no work folder behind, and a
// message the engine cannot read leaves none either.
TEST(CurrentMessagePreviewEngineTest, TheEnginesWorkFoldersGoWithThePreview) {
    test_support::TempFolder temp;
    const fs::path a = temp / "a.eml";
    const fs::path b = temp / "b.eml";
    // The engine reads the messages from disk, so these have to be real files with headers and a
    // body.
    for (const fs::path& message : {a, b}) {
        std::ofstream(message) << "From: Ann <ann@example.org>\r\nTo: bob@example.org\r\n"
                                  "Subject: Hello "
                               << message.stem().string()
                               << "\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
                                  "<p>Hello</p>\r\n";
    }
    preview_test::FakePreviewHost host;
    shell::EnginePreviewPageBuilder builder;
    // Lives outside the block so that the paths can be checked after the preview is gone. Entries
    // 0 to 4 belong to a, b, a, b and a, in the order they were shown.
    std::vector<fs::path> folders;
    {
        shell::CurrentMessagePreview preview(host, builder);
        preview.SetPaneInUse(true);
        preview.MessageAdded(a);
        ASSERT_FALSE(preview.previewWorkFolder().empty());
        folders.push_back(preview.previewWorkFolder());
        EXPECT_TRUE(fs::is_regular_file(host.shownPage));
        EXPECT_EQ(host.shownPage.parent_path(), folders.back());

        preview.MessageSelected(b);
        folders.push_back(preview.previewWorkFolder());
        EXPECT_FALSE(fs::exists(folders[0]));
        EXPECT_TRUE(fs::exists(folders[1]));

        // This file was never written, so the build fails; the folder of the previous message has
        // to go all the same.
        preview.MessageSelected(temp / "missing.eml");
        EXPECT_FALSE(fs::exists(folders[1]));
        EXPECT_TRUE(preview.previewWorkFolder().empty());

        preview.MessageSelected(a);
        folders.push_back(preview.previewWorkFolder());
        preview.ListEmptied();
        EXPECT_FALSE(fs::exists(folders[2]));

        preview.MessageSelected(b);
        folders.push_back(preview.previewWorkFolder());
        preview.Close();
        EXPECT_FALSE(fs::exists(folders[3]));

        // Left showing at the end of the block, so that only the preview's destructor can remove
        // this last folder.
        preview.MessageSelected(a);
        folders.push_back(preview.previewWorkFolder());
    }
    for (const fs::path& folder : folders) EXPECT_FALSE(fs::exists(folder)) << folder;
    // Nothing else of the preview is left in the engine's folder of this process either.
    // (the engine removes that folder itself once it is empty).
    const fs::path processRoot = folders[0].parent_path();
    if (fs::exists(processRoot)) {
        for (const auto& entry : fs::directory_iterator(processRoot)) {
            // Records a failure and carries on, so one run lists everything that was left.
            ADD_FAILURE() << "left behind: " << entry.path();
        }
    }
}

}  // namespace
