/*
 * Checks which parts of a message become files in the assets folder, how those files are named and
 * numbered, and which address a Content-ID ends up with. One test goes through BuildBody and sees
 * the files together with the finished HTML. The failure test calls WriteInlineAssets itself,
 * because the counter and the id map are not part of what BuildBody returns.
 */
#include "mail/page/inline_assets.h"

#include <gtest/gtest.h>

#include "tests/mail/page/body_fixture.h"

namespace {

using body_fixture::BuildBody;
using body_fixture::Multipart;

const std::string kHtml = "Content-Type: text/html\n\n";

// The subtype is compared as it stands, so "PNG" gets ".bin"; a caller has to pass it in lower
// case. A subtype without an entry of its own, such as "svg+xml", also falls back to ".bin".
TEST(InlineAssets, ExtensionsBySubtype) {
    const std::pair<const char*, const char*> cases[] = {
        {"jpeg", ".jpg"},  {"jpg", ".jpg"}, {"png", ".png"},          {"gif", ".gif"},
        {"webp", ".webp"}, {"bmp", ".bmp"}, {"octet-stream", ".bin"}, {"svg+xml", ".bin"},
        {"PNG", ".bin"},   {"", ".bin"},
    };
    for (auto [subtype, extension] : cases) {
        EXPECT_EQ(mail::AssetExtension(subtype), extension) << subtype;
    }
}

TEST(InlineAssets, WritesEmbeddedPartsAndMapsTheirContentIds) {
    test_support::TempFolder assets;
    auto result = BuildBody(
        Multipart("mixed",
                  {kHtml + "<img src=\"cid:a\"><img src=\"cid:ab\"><img src=\"cid:dup\">"
                           "<img src=\"cid:att\">",
                   // Attachment without Content-ID: listed as an attachment, not an asset.
                   "Content-Type: image/png\nContent-Disposition: attachment; filename=x.png\n\n"
                   "PLAIN ATTACHMENT",
                   // Empty content: no file and no number used up.
                   "Content-Type: image/gif\nContent-ID: <empty>\n\n",
                   "Content-Type: image/png\nContent-ID: <a>\n\nA",
                   "Content-Type: image/gif\nContent-ID: <ab>\n\nAB",
                   "Content-Type: application/octet-stream\nContent-Disposition: inline\n\nBIN",
                   "Content-Type: image/jpeg\nContent-ID: <dup>\n\nFIRST",
                   "Content-Type: image/jpeg\nContent-ID: <dup>\n\nSECOND",
                   "Content-Type: image/bmp\nContent-ID: <att>\n"
                   "Content-Disposition: attachment; filename=att.bmp\n\nBMP",
                   "Content-Type: audio/basic\nContent-ID: <sound>\n\nSOUND",
                   "Content-Type: message/rfc822\n\nFrom: a@example.com\n"
                   "Content-Type: image/png\nContent-ID: <inner>\n\nINNER"}),
        assets.path());
    ASSERT_TRUE(result.ok) << result.error;
    const std::pair<const char*, const char*> files[] = {
        {"asset_1.png", "A"},     {"asset_2.gif", "AB"},     {"asset_3.bin", "BIN"},
        {"asset_4.jpg", "FIRST"}, {"asset_5.jpg", "SECOND"}, {"asset_6.bmp", "BMP"},
    };
    // Counting the entries shows that nothing beyond the listed files was written: not the audio
    // part, although it has a Content-ID, and not the picture inside the attached message.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.path())) {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, std::size(files));
    uint64_t bytes = 0;
    for (auto [name, content] : files) {
        EXPECT_EQ(test_support::ReadFile(assets / name), content) << name;
        bytes += std::string_view(content).size();
    }
    // Both parts with the id "dup" are written and counted, so the total is 1 + 2 + 3 + 5 + 6 + 3
    // = 20 bytes.
    EXPECT_EQ(result.inlineBytes, bytes);
    // When two parts share a Content-ID the later one wins, so "cid:dup" shows asset_5.jpg. The
    // attached bitmap has a Content-ID and is therefore an asset in spite of its disposition.
    EXPECT_EQ(result.body,
              "<img src=\"assets/asset_1.png\"><img src=\"assets/asset_2.gif\">"
              "<img src=\"assets/asset_5.jpg\"><img src=\"assets/asset_6.bmp\">");
}

// Numbers are given out per attempt, not per success, so a failed write does not shift the names
// of the assets after it.
TEST(InlineAssets, FailedWriteUsesUpItsNumberAndTheWalkGoesOn) {
    test_support::TempFolder assets;
    // A folder in the way of the first asset's file.
    std::filesystem::create_directory(assets / "asset_1.png");
    mail::LoadedMessage message;
    ASSERT_TRUE(mail::LoadMessageText(
        Multipart("related", {kHtml + "<img src=\"cid:one\"><img src=\"cid:two\">",
                              "Content-Type: image/png\nContent-ID: <one>\n\nONE",
                              "Content-Type: image/png\nContent-ID: <two>\n\nTWO"}),
        message));
    mail::ContentIdMap contentIds;
    uint32_t counter = 0;
    std::string error;
    uint64_t bytes = 0;
    mail::WriteInlineAssets(message.message, message.message.root(), assets.path(), "", nullptr,
                            contentIds, counter, bytes, error);
    // The error survives the successful write that follows it, so a caller can still tell that
    // something went wrong.
    EXPECT_EQ(error, "Cannot write inline asset.");
    EXPECT_EQ(counter, 2u);
    // Only "TWO" reached the disk, so 3 bytes are counted, not 6.
    EXPECT_EQ(bytes, 3u);
    // The failed part gets no entry, so no reference can be pointed at a file that was not
    // written.
    EXPECT_EQ(contentIds, (mail::ContentIdMap{{"two", "assets/asset_2.png"}}));
    EXPECT_EQ(test_support::ReadFile(assets / "asset_2.png"), "TWO");
}

}  // namespace
