/*
 * Drives the promotion loader from the fetched line to the picture file in the cache folder. Most
 * tests use a fixture whose transport answers from memory and counts requests, so they can tell a
 * cached picture from a fetched one and see which steps were skipped. A test sets the line and the
 * pictures, calls Load and then looks at the status, the counters and the files on disk. The last
 * test takes the same path over real https against a local server.
 */
#include "offers/promo_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/settings/settings_record.h"
#include "offers/gui/picture_limits.h"
#include "offers/promo_cache.h"
#include "platform/settings_store.h"
#include "tests/offers/gui/offers_test_support.h"
#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using Status = offers::PromoLoadResult::Status;

// The loader over a transport that serves fixed answers and counts the requests.
class PromoLoader : public testing::Test {
protected:
    // The cache lies in a subfolder of the test's own temporary folder, so files beside it can
    // play the part of things outside the cache.
    void SetUp() override {
        cache_ = offers::PromoCacheFolderIn(temp_.path() / "cache");
        ASSERT_FALSE(cache_.empty());
        request_.address = "https://www.corvalent.com/actions/promos.php?lang=english";
        request_.cacheFolder = cache_;
    }

    // The functions capture the fixture, so they read the line and the pictures at the time of the
    // request and a test can change both between loads. An address without an entry gives no
    // picture, like a failed download.
    offers::PromoTransport Transport() {
        offers::PromoTransport transport;
        transport.fetchText = [this](const std::string& url) {
            ++lineFetches_;
            EXPECT_EQ(url, request_.address);
            return line_;
        };
        transport.fetchPicture = [this](const std::string& url) -> std::optional<std::string> {
            ++pictureFetches_;
            const auto found = pictures_.find(url);
            if (found == pictures_.end()) return std::nullopt;
            return found->second;
        };
        return transport;
    }
    // Builds a new transport each time; the counters belong to the fixture and keep adding up over
    // all loads of a test.
    offers::PromoLoadResult Load() {
        return offers::LoadPromotions(request_, Transport(), offers::IsUsablePicture);
    }

    test_support::TempFolder temp_;
    fs::path cache_;
    offers::PromoRequest request_;
    // Fields are separated by "|": number, text, button caption, picture address and link. The
    // link may be left out.
    std::string line_;
    std::map<std::string, std::string> pictures_;
    int lineFetches_ = 0;
    int pictureFetches_ = 0;
};

TEST_F(PromoLoader, AnAllowedPictureIsCachedAndUsedAgain) {
    line_ = "7|text|caption|https://cdn.example/p.png|https://www.corvalent.com/page";
    pictures_["https://cdn.example/p.png"] = offers_test::PictureBytes(40, 20);
    const offers::PromoLoadResult first = Load();
    ASSERT_EQ(first.status, Status::Ready);
    EXPECT_TRUE(first.offer.loaded);
    EXPECT_EQ(first.offer.localFile, cache_ / "kelpromo7.png");
    EXPECT_EQ(first.offer.link, "https://www.corvalent.com/page");
    EXPECT_EQ(test_support::ReadFile(cache_ / "kelpromo7.png"),
              pictures_["https://cdn.example/p.png"]);
    struct stat info {};
    ASSERT_EQ(::stat(cache_.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the folder and the picture are
    // open to their owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((cache_ / "kelpromo7.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(Load().status, Status::Ready);
    // The second load was ready without another request, so the picture came from the cache.
    EXPECT_EQ(pictureFetches_, 1);

    // A cached file that no longer reads as a picture is fetched again.
    test_support::WriteFile(cache_ / "kelpromo7.png", "not a picture");
    EXPECT_EQ(Load().status, Status::Ready);
    // The file's presence is not enough: its bytes are checked again at each load, and the broken
    // file costs a second fetch.
    EXPECT_EQ(pictureFetches_, 2);
}

TEST_F(PromoLoader, RefusedOverSizedAndUndecodablePicturesGiveNoPromotion) {
    const std::string png = offers_test::PictureBytes(40, 20);
    // The bytes are a good PNG, so only the address can be the reason for refusing it.
    pictures_["https://cdn.example/p.exe"] = png;
    // Padded to exactly one byte over the limit. A whole PNG still stands at the front, so it is
    // the size that rules it out.
    pictures_["https://cdn.example/big.png"] =
        png + std::string(offers::kMaxPromoPictureBytes - png.size() + 1, '\0');
    // Begins like a GIF but cannot be decoded, which shows that the first bytes alone do not
    // decide.
    pictures_["https://cdn.example/text.gif"] = "GIF89a but not really";

    line_ = "8|text|caption|https://cdn.example/p.exe";
    EXPECT_EQ(Load().status, Status::NoPicture);
    EXPECT_EQ(pictureFetches_, 0);  // a refused address is never fetched

    line_ = "9|text|caption|https://cdn.example/big.png";
    EXPECT_EQ(Load().status, Status::NoPicture);
    line_ = "10|text|caption|https://cdn.example/text.gif";
    EXPECT_EQ(Load().status, Status::NoPicture);
    // The big and the undecodable picture were both fetched, yet neither may leave a file in the
    // cache.
    EXPECT_EQ(pictureFetches_, 2);
    EXPECT_TRUE(fs::is_empty(cache_));

    line_ = "broken line";
    const offers::PromoLoadResult none = Load();
    EXPECT_EQ(none.status, Status::NoOffer);
    // Even without an offer the caption has its default text.
    EXPECT_EQ(none.offer.buttonText, "Download and install");
}

TEST_F(PromoLoader, ABlockedPromotionIsNotFetchedFurther) {
    line_ = "7|text|caption|https://cdn.example/p.png";
    pictures_["https://cdn.example/p.png"] = offers_test::PictureBytes(40, 20);
    // Another number is blocked first, so the match is not the first entry of the list.
    ASSERT_EQ(offers::BlockPromo(request_.blocked, 3), offers::BlockOutcome::Added);
    ASSERT_EQ(offers::BlockPromo(request_.blocked, 7), offers::BlockOutcome::Added);
    EXPECT_EQ(Load().status, Status::Blocked);
    EXPECT_EQ(pictureFetches_, 0);
    // The line has to be fetched to learn the promotion's number; the loader stops right after
    // that.
    EXPECT_EQ(lineFetches_, 1);
}

TEST_F(PromoLoader, DecliningBlocksForGoodAndRemovesThePicture) {
    line_ = "7|text|caption|https://cdn.example/p.png";
    pictures_["https://cdn.example/p.png"] = offers_test::PictureBytes(40, 20);
    const offers::PromoOffer offer = Load().offer;
    ASSERT_TRUE(offer.loaded);

    app::SettingsRecord record;
    platform::MemorySettingsStore store;
    // The settings point at a record and a store local to this test. The loader does not see them;
    // it reads the blocked list in the request, which is why the list is copied there further
    // down.
    const offers::OffersSettings settings{&record, &store};
    offers::DeclinePromotion(offer, settings);
    EXPECT_TRUE(offers::IsPromoBlocked(record.blockedPromos, 7));
    EXPECT_FALSE(fs::exists(offer.localFile));
    ASSERT_TRUE(store.saved().contains("blockedPromos"));
    EXPECT_EQ(store.saveCount, 1);

    request_.blocked = record.blockedPromos;
    EXPECT_EQ(Load().status, Status::Blocked);

    // Number 0 is never blocked, and its picture stays.
    line_ = "0|text|caption|https://cdn.example/p.png";
    const offers::PromoOffer zero = Load().offer;
    ASSERT_TRUE(zero.loaded);
    // Declining number 0 changes nothing: the picture stays and the save count remains 1.
    offers::DeclinePromotion(zero, settings);
    EXPECT_TRUE(fs::exists(zero.localFile));
    EXPECT_EQ(store.saveCount, 1);

    // With every slot taken the picture goes, but the promotion can come back.
    app::SettingsRecord full;
    // Fills the list with the 500 numbers 1000 to 1499, so there is no slot left for number 5.
    for (int id = 1000; id < 1500; ++id) offers::BlockPromo(full.blockedPromos, id);
    EXPECT_EQ(offers::BlockPromo(full.blockedPromos, 5), offers::BlockOutcome::ListFull);
    line_ = "5|text|caption|https://cdn.example/p.png";
    const offers::PromoOffer five = Load().offer;
    // The request still carries the earlier list, so number 5 could be loaded. Declining it
    // removes the picture, but as the full list does not change there is no save either.
    offers::DeclinePromotion(five, {&full, &store});
    EXPECT_FALSE(fs::exists(five.localFile));
    EXPECT_FALSE(offers::IsPromoBlocked(full.blockedPromos, 5));
    EXPECT_EQ(store.saveCount, 1);
}

TEST_F(PromoLoader, CacheIsNeverFollowedThroughALink) {
    // A link planted where the picture goes is replaced, its target untouched.
    const fs::path victim = temp_.path() / "victim.png";
    test_support::WriteFile(victim, offers_test::PictureBytes(8, 8));
    const std::string victimBytes = test_support::ReadFile(victim);
    // The link leads to a picture that would decode, so nothing but its being a link can keep it
    // from being used.
    fs::create_symlink(victim, cache_ / "kelpromo7.png");
    line_ = "7|text|caption|https://cdn.example/p.png";
    pictures_["https://cdn.example/p.png"] = offers_test::PictureBytes(40, 20);
    ASSERT_EQ(Load().status, Status::Ready);
    EXPECT_EQ(pictureFetches_, 1);  // the linked picture was not taken as cached
    EXPECT_FALSE(fs::is_symlink(cache_ / "kelpromo7.png"));
    EXPECT_EQ(test_support::ReadFile(victim), victimBytes);
    EXPECT_FALSE(offers::ReadCachedPicture(cache_, "../victim.png"));

    // A cache folder, or its parent, that is a link is no cache folder.
    const fs::path elsewhere = temp_.path() / "elsewhere";
    fs::create_directories(elsewhere / "corvalent" / "promos");
    fs::create_directories(temp_.path() / "linked");
    // Here the parent folder is the link; the case after it has a real parent and links the last
    // folder instead.
    fs::create_directory_symlink(elsewhere / "corvalent", temp_.path() / "linked" / "corvalent");
    EXPECT_TRUE(offers::PromoCacheFolderIn(temp_.path() / "linked").empty());
    fs::create_directories(temp_.path() / "inner" / "corvalent");
    fs::create_directory_symlink(elsewhere / "corvalent" / "promos",
                                 temp_.path() / "inner" / "corvalent" / "promos");
    EXPECT_TRUE(offers::PromoCacheFolderIn(temp_.path() / "inner").empty());
    // Hands the linked folder straight to the loader, past the check in PromoCacheFolderIn. The
    // loader must refuse it on its own and write nothing to the link's target.
    request_.cacheFolder = temp_.path() / "inner" / "corvalent" / "promos";
    EXPECT_EQ(Load().status, Status::NoPicture);
    EXPECT_TRUE(fs::is_empty(elsewhere / "corvalent" / "promos"));

    // The cache lives below the user's cache folder.
    test_support::ScopedEnvironment cacheHome("XDG_CACHE_HOME", (temp_.path() / "xdg").string());
    EXPECT_EQ(offers::PromoCacheFolder(), temp_.path() / "xdg" / "corvalent" / "promos");
}

// The whole road over https: the line and the picture from a server of the test's own.
TEST(PromoLoaderOverHttps, FetchesTheLineAndAPictureWithinItsCap) {
    test_support::TempFolder folder;
    fs::path certificate, key;
    std::string error;
    // The certificate is made anew for this run, and the steps below cannot go on without it.
    ASSERT_TRUE(test_support::MakeLoopbackCertificate(folder.path(), certificate, key, error))
        << error;
    test_support::TlsTestServer server(certificate, key);
    ASSERT_TRUE(server.running());
    // Keeps a proxy set in the environment from taking the requests meant for the local server.
    test_support::ScopedEnvironment noProxy("no_proxy", std::string("127.0.0.1"));
    const std::string png = offers_test::PictureBytes(60, 30);
    server.Answer("/p.png", {{test_support::HttpAnswer(200, png)}});
    // The body comes to one byte more than the limit, as in the test with fixed answers, but here
    // the http transport has to deal with it.
    server.Answer(
        "/big.png",
        {{test_support::HttpAnswer(
            200, png + std::string(offers::kMaxPromoPictureBytes + 1 - png.size(), 'x'))}});

    offers::PromoRequest request;
    request.cacheFolder = offers::PromoCacheFolderIn(folder.path() / "cache");
    request.address = server.Url("/promos.php?lang=english");
    // Two answers wait for the same address: the first load gets promotion 12, the second gets 13.
    // The first line ends in CRLF, which must not become part of the picture address.
    server.Answer("/promos.php?lang=english",
                  {{test_support::HttpAnswer(200, "12|Hi|Go|" + server.Url("/p.png") + "\r\n")},
                   {test_support::HttpAnswer(200, "13|Hi|Go|" + server.Url("/big.png"))}});
    // The transport is given the server's certificate because no system store knows one made in
    // this test.
    const offers::PromoTransport transport = offers::HttpPromoTransport({}, certificate);

    const offers::PromoLoadResult ready =
        offers::LoadPromotions(request, transport, offers::IsUsablePicture);
    ASSERT_EQ(ready.status, Status::Ready);
    EXPECT_EQ(test_support::ReadFile(ready.offer.localFile), png);
    // This second load gets the line for promotion 13, whose picture is over the limit, so no file
    // may appear for it.
    EXPECT_EQ(offers::LoadPromotions(request, transport, offers::IsUsablePicture).status,
              Status::NoPicture);
    EXPECT_FALSE(fs::exists(request.cacheFolder / "kelpromo13.png"));
}

}  // namespace
