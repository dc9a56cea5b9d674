/*
 * Checks how inline images end up beside an HTML output and how the page is pointed at them. One
 * function copies assets from a folder and rewrites the page in place, the other writes the page
 * together with assets held in memory. Both use a folder named after the output file, and take a
 * numbered name when that one is already there. Only assets the page refers to are written, and a
 * page that uses none gets no folder.
 */
#include "mail/engine/html_output_assets.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::CopyInlineImagesBesideOutput;
using test_support::TempFolder;

TEST(CopyInlineImagesBesideOutput, CopiesTheAssetsAndPointsTheirReferencesThere) {
    TempFolder tmp;
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets);
    test_support::WriteFile(assets / "asset_1.png", "one");
    test_support::WriteFile(assets / "a b.gif", "two");
    // The page mixes references that have to change with text that only looks like one: the same
    // path outside an attribute, a file that does not exist, and a name that merely begins like an
    // asset.
    std::string page =
        "<img src=\"assets/asset_1.png\"><img src=\"assets/a b.gif\">"
        "<td background=\"assets/asset_1.png\">assets/asset_1.png "
        "<img src=\"assets/missing.png\"><img src=\"assets/asset_1.pngx\">";
    test_support::WriteFile(assets / "asset_3.bin", "inline part the page does not show");
    fs::create_directory(tmp / "out");
    std::string error;
    fs::path folder;
    ASSERT_TRUE(
        CopyInlineImagesBesideOutput(page, assets, tmp / "out" / "My page.html", folder, error));
    // The folder takes the output's name without its extension, so "My page.html" gives "My
    // page_files".
    EXPECT_EQ(folder, tmp / "out" / "My page_files");
    // In the references blanks become %20, while the names on disk keep them.
    EXPECT_EQ(page,
              "<img src=\"My%20page_files/asset_1.png\"><img src=\"My%20page_files/a%20b.gif\">"
              "<td background=\"My%20page_files/asset_1.png\">assets/asset_1.png "
              "<img src=\"assets/missing.png\"><img src=\"assets/asset_1.pngx\">");
    EXPECT_EQ(test_support::ReadFile(tmp / "out" / "My page_files" / "asset_1.png"), "one");
    EXPECT_EQ(test_support::ReadFile(tmp / "out" / "My page_files" / "a b.gif"), "two");
    EXPECT_FALSE(fs::exists(tmp / "out" / "My page_files" / "asset_3.bin"));
}

// Nothing that already stands beside the output is written into or through.
TEST(CopyInlineImagesBesideOutput, NeverWritesIntoWhatExists) {
    TempFolder tmp;
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets);
    test_support::WriteFile(assets / "asset_1.png", "new");
    // Stands for a folder elsewhere that the link below leads to. Its file has the same name as
    // the asset, so a copy made through the link would overwrite it.
    TempFolder victim;
    test_support::WriteFile(victim / "asset_1.png", "keep");
    fs::create_directory_symlink(victim.path(), tmp / "m_files");
    fs::create_directory(tmp / "m_files (2)");
    std::string page = "<img src=\"assets/asset_1.png\">";
    std::string error;
    fs::path folder;
    ASSERT_TRUE(CopyInlineImagesBesideOutput(page, assets, tmp / "m.html", folder, error));
    // The link takes the plain name and the folder takes (2), even though it is empty, so the
    // first free name is (3).
    EXPECT_EQ(folder, tmp / "m_files (3)");
    EXPECT_EQ(page, "<img src=\"m_files%20(3)/asset_1.png\">");
    EXPECT_EQ(test_support::ReadFile(victim / "asset_1.png"), "keep");
    EXPECT_TRUE(fs::is_empty(tmp / "m_files (2)"));
}

// The asset folder does not exist, which counts as success with nothing to do. The returned folder
// path stays empty.
TEST(CopyInlineImagesBesideOutput, APageWithoutAssetsStaysAsItIs) {
    TempFolder tmp;
    std::string page = "<img src=\"assets/asset_1.png\">";
    std::string error;
    fs::path folder;
    ASSERT_TRUE(CopyInlineImagesBesideOutput(page, tmp / "none", tmp / "out.html", folder, error));
    EXPECT_TRUE(folder.empty());
    EXPECT_EQ(page, "<img src=\"assets/asset_1.png\">");
    EXPECT_FALSE(fs::exists(tmp / "out_files"));
}

// With this many names some begin like others, such as asset_1 and asset_10, and each reference
// must still get its own target.
TEST(CopyInlineImagesBesideOutput, ManyAssetsAreAllPointedAt) {
    TempFolder tmp;
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets);
    std::string page;
    std::string expected;
    for (int i = 1; i <= 2000; ++i) {
        const std::string name = "asset_" + std::to_string(i) + ".png";
        test_support::WriteFile(assets / name, "x");
        page += "<img src=\"assets/" + name + "\">";
        expected += "<img src=\"m_files/" + name + "\">";
    }
    std::string error;
    fs::path folder;
    ASSERT_TRUE(CopyInlineImagesBesideOutput(page, assets, tmp / "m.html", folder, error));
    EXPECT_EQ(page, expected);
}

// Assets held in memory: the shown ones are written beside the output, never into a folder or
// through a link that stands there; unshown ones are not written at all.
TEST(WriteHtmlPage, WritesTheShownHeldAssetsBesideTheOutput) {
    TempFolder tmp;
    TempFolder victim;
    fs::create_directory_symlink(victim.path(), tmp / "m_files");
    const mail::HeldAssets assets{{"asset_1.png", "one"}, {"asset_2.bin", "unshown"}};
    std::string error;
    // x.png is not among the held assets, so its reference stays as it was.
    ASSERT_TRUE(mail::WriteHtmlPage("<img src=\"assets/asset_1.png\"><img src=\"assets/x.png\">",
                                    assets, tmp / "m.html", error));
    EXPECT_EQ(test_support::ReadFile(tmp / "m.html"),
              "<img src=\"m_files%20(2)/asset_1.png\"><img src=\"assets/x.png\">");
    EXPECT_EQ(test_support::ReadFile(tmp / "m_files (2)" / "asset_1.png"), "one");
    EXPECT_FALSE(fs::exists(tmp / "m_files (2)" / "asset_2.bin"));
    EXPECT_TRUE(fs::is_empty(victim.path()));

    // A page that shows none of them makes no folder.
    ASSERT_TRUE(mail::WriteHtmlPage("<p>text</p>", assets, tmp / "n.html", error));
    // The assets are still passed in. What decides is whether the page refers to them.
    EXPECT_FALSE(fs::exists(tmp / "n_files"));
}

}  // namespace
