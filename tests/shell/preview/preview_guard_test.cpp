/*
 * Asks the guard about URLs against real files, folders and links on disk, because the answer
 * depends on where a path really leads and not on how it is spelled. Before each test a work
 * folder and a neighbour outside it are built under one temporary folder. Each check then passes a
 * URL and a work folder and expects a plain yes or no. No browser runs and no address is
 * contacted.
 */
#include "shell/preview/preview_guard.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string FileUrl(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
}

class PreviewGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        fs::create_directories(folder_ / "images");
        fs::create_directories(outside_);
        std::ofstream(folder_ / "page.html") << "<p>page</p>";
        std::ofstream(folder_ / "images" / "a picture é.png") << "png";
        std::ofstream(outside_ / "secret.png") << "png";
        // By name link-out.png and dir-out lie inside the work folder, but they lead outside it;
        // link-in.html is the counterpart whose target stays inside.
        fs::create_symlink(outside_ / "secret.png", folder_ / "link-out.png");
        fs::create_directory_symlink(outside_, folder_ / "dir-out");
        fs::create_symlink(folder_ / "page.html", folder_ / "link-in.html");
    }

    // Must stay the first member: the initializers of the two paths below call temp_.path().
    test_support::TempFolder temp_;
    fs::path folder_ = temp_.path() / "job_1";
    fs::path outside_ = temp_.path() / "elsewhere";
};

TEST_F(PreviewGuardTest, OnlyFilesInsideTheWorkFolderAndInlineDataLoad) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The %2e%2e case climbs out only once decoded: images/%2e%2e/../elsewhere becomes
    // images/../../elsewhere, which is the outside folder. Left undecoded, it would seem to end in
    // images/elsewhere, inside the work folder.
    const Case cases[] = {
        {FileUrl(folder_ / "page.html"), true},
        {FileUrl(folder_ / "images" / "a picture é.png"), true},
        {"file://localhost" + (folder_ / "page.html").string(), true},
        {FileUrl(folder_ / "link-in.html"), true},
        {"data:image/png;base64,iVBORw0KGgo=", true},
        {"about:blank", true},
        {FileUrl(outside_ / "secret.png"), false},
        {FileUrl(folder_), false},
        {"file://" + (folder_ / ".." / "elsewhere" / "secret.png").string(), false},
        {"file://" + (folder_ / "images" / "%2e%2e" / ".." / "elsewhere" / "secret.png").string(),
         false},
        {FileUrl(folder_ / "link-out.png"), false},
        {FileUrl(folder_ / "dir-out" / "secret.png"), false},
        {FileUrl(folder_ / "missing.png"), false},
        {"file:///etc/passwd", false},
        {"file://server" + (folder_ / "page.html").string(), false},
        {"http://127.0.0.1/picture.png", false},
        {"https://example.org/picture.png", false},
        {"HTTP://example.org/", false},
        {"ftp://example.org/picture.png", false},
        {"blob:file:///0b5a1c2e-1d7e-4f7e-9c51-2d6e0b9341a7", false},
        {"ws://127.0.0.1/", false},
        {"cid:part1@example", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::PreviewRequestAllowed(QUrl(QString::fromStdString(c.url)), folder_),
                  c.allowed)
            << c.url;
    }
}

TEST_F(PreviewGuardTest, NoFileLoadsWithoutAWorkFolder) {
    const QUrl page(QString::fromStdString(FileUrl(folder_ / "page.html")));
    EXPECT_FALSE(shell::PreviewRequestAllowed(page, {}));
    // The page itself exists, so this refusal can come only from the folder, which was never
    // created.
    EXPECT_FALSE(shell::PreviewRequestAllowed(page, temp_.path() / "gone"));
    EXPECT_TRUE(shell::PreviewRequestAllowed(QUrl("data:image/gif;base64,R0lGOD=="), {}));
}

TEST_F(PreviewGuardTest, AFolderReachedThroughALinkGuardsItsRealContents) {
    // The URL spells the real path and the folder is given by its link, so comparing the two as
    // text would wrongly refuse page.html.
    fs::create_directory_symlink(folder_, temp_.path() / "job-link");
    const QUrl page(QString::fromStdString(FileUrl(folder_ / "page.html")));
    EXPECT_TRUE(shell::PreviewRequestAllowed(page, temp_.path() / "job-link"));
    const QUrl secret(QString::fromStdString(FileUrl(outside_ / "secret.png")));
    EXPECT_FALSE(shell::PreviewRequestAllowed(secret, temp_.path() / "job-link"));
}

}  // namespace
