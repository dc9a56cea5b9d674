// The real browser view, offscreen: the page of a message shows its own picture and reaches
// neither a local file outside its folder nor the network.

#include "shell/preview/web_engine_preview_host.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_view_permission.h"
#include "tests/shell/preview/counting_http_server.h"
#include "tests/test_support.h"

#if POSTREL_WITH_WEBENGINE
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#endif

namespace {

namespace fs = std::filesystem;

#if POSTREL_WITH_WEBENGINE

// A loaded picture is recognised by this natural width; one that was refused reports 0 and one
// still loading reports -1.
constexpr int kPictureWidth = 48;

// The format is named in the save call because a buffer has no file name from which Qt could take
// it.
QByteArray PictureBytes(const QColor& colour) {
    QImage image(kPictureWidth, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::string FileUrl(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
}

// Runs the event loop between checks, since the browser's signals and script answers arrive
// through it and a plain sleep would hold them back. The condition is tested before the clock, so
// one that already holds succeeds at once, and it gets a last look after the final wait.
bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(20);
    }
    return true;
}

// Loads the page and waits until it has finished.
bool ShowAndWait(shell::WebEnginePreviewHost& host, const fs::path& page, const fs::path& folder) {
    bool finished = false;
    // Connected before ShowFile so that the signal cannot be missed. Its success flag is ignored:
    // a load that failed has finished too, and callers must check what is shown.
    auto connection = QObject::connect(host.view()->page(), &QWebEnginePage::loadFinished,
                                       [&finished](bool) { finished = true; });
    host.ShowFile(page, folder);
    const bool done = ProcessEventsUntil([&] { return finished; }, std::chrono::seconds(60));
    // The lambda refers to a local variable, so the connection must not outlive this call.
    QObject::disconnect(connection);
    return done;
}

// The natural width of every picture of the page, by its id. Page scripts are off; this one runs
// in the host's own world.
QJsonObject PictureWidths(QWebEnginePage& page) {
    QJsonObject widths;
    bool answered = false;
    // The call returns at once and the answer comes later through the callback. A picture without
    // an id is listed under its address.
    page.runJavaScript(
        QStringLiteral("(function(){var r={};var all=document.images;"
                       "for(var i=0;i<all.length;i++){r[all[i].id||all[i].src]="
                       "all[i].complete?all[i].naturalWidth:-1;}return JSON.stringify(r);})()"),
        QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
            widths = QJsonDocument::fromJson(result.toString().toUtf8()).object();
            answered = true;
        });
    // If no answer comes in time the object stays empty, and a missing key then reads as 0, just
    // like a refused picture. Callers therefore also need a check that expects kPictureWidth.
    ProcessEventsUntil([&] { return answered; }, std::chrono::seconds(20));
    return widths;
}

// Builds a message with one picture of its own, matched by the cid: address and the Content-ID
// header, beside a local file outside and several kinds of remote reference: stylesheet,
// background, picture, frame and link.
std::string MessageWithPictures(const fs::path& outsidePicture, int port) {
    const std::string remote = "http://127.0.0.1:" + std::to_string(port);
    const QByteArray picture = PictureBytes(QColor(200, 30, 30)).toBase64();
    return "From: Ann <ann@example.org>\r\n"
           "To: bob@example.org\r\n"
           "Subject: Pictures\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/related; boundary=\"b1\"\r\n\r\n"
           "--b1\r\n"
           "Content-Type: text/html; charset=utf-8\r\n\r\n"
           "<html><head><link rel=\"stylesheet\" href=\"" +
           remote +
           "/sheet.css\"></head>"
           "<body style=\"background: url(" +
           remote +
           "/back.png)\"><p>Inline:</p>"
           "<img id=\"inline\" src=\"cid:pic1@example.org\">"
           "<img id=\"outside\" src=\"" +
           FileUrl(outsidePicture) +
           "\">"
           "<img id=\"remote\" src=\"" +
           remote +
           "/remote.png\">"
           "<iframe src=\"" +
           remote +
           "/frame.html\"></iframe>"
           "<a href=\"" +
           remote +
           "/link\">link</a></body></html>\r\n"
           "--b1\r\n"
           "Content-Type: image/png\r\n"
           "Content-ID: <pic1@example.org>\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           picture.toStdString() + "\r\n--b1--\r\n";
}

#endif  // POSTREL_WITH_WEBENGINE

// One host goes through several stages in turn: the built page, a hand-written page, a click on a
// link, a missing page and the blank page. Later stages use files and the URL left by earlier
// ones, so their order matters.
TEST(WebEnginePreviewHostTest, ThePageShowsItsOwnPictureAndNothingElse) {
#if !POSTREL_WITH_WEBENGINE
    GTEST_SKIP() << "built without Qt WebEngine";
#else
    // Set before the host is created, because for root the host refuses to make a view without it.
    test_support::ScopedEnvironment sandboxOff(shell::kDisableSandboxVariable, "1");
    test_support::TempFolder temp;
    preview_test::CountingHttpServer server;
    // Without a listening port, the zero connections expected at the end would prove nothing.
    ASSERT_NE(server.port(), 0);

    const fs::path outside = temp / "outside.png";
    {
        const QByteArray bytes = PictureBytes(QColor(30, 30, 200));
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement, before the browser can ask for it.
        std::ofstream(outside, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    const fs::path message = temp / "pictures.eml";
    std::ofstream(message, std::ios::binary) << MessageWithPictures(outside, server.port());

    QWidget window;
    window.resize(640, 480);
    shell::WebEnginePreviewHost host;
    ASSERT_TRUE(host.Create(&window, QRect(0, 0, 640, 480))) << host.LastError().toStdString();
    ASSERT_NE(host.view(), nullptr);
    window.show();

    shell::EnginePreviewPageBuilder builder;
    fs::path page;
    fs::path folder;
    ASSERT_TRUE(builder.Build(message, page, folder));

    // The engine's page, as the window shows it: the inline picture is a file in the folder.
    ASSERT_TRUE(ShowAndWait(host, page, folder));
    QTest::qWait(300);
    const QJsonObject pagePictures = PictureWidths(*host.view()->page());
    bool inlineShown = false;
    // Searched by width and not by id, so the check does not depend on the builder keeping the ids
    // of the message.
    for (auto it = pagePictures.begin(); it != pagePictures.end(); ++it) {
        if (it.value().toInt() == kPictureWidth) inlineShown = true;
    }
    EXPECT_TRUE(inlineShown) << QJsonDocument(pagePictures).toJson().toStdString();
    host.view()->grab().save(QStringLiteral(POSTREL_BUILD_DIR "/preview_host_message.png"));

    // A page in the folder that refers to everything directly, as if the page had missed a
    // reference: only the guard stands between it and the outside.
    fs::path inlinePicture;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".png") inlinePicture = entry.path();
    }
    // An empty path here would make the "inside" picture of the next page point at nothing.
    ASSERT_FALSE(inlinePicture.empty());
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path direct = folder / "direct.html";
    // Written into the work folder so that the page itself may load. The "escape" address begins
    // with the folder's own URL and then climbs out, so a comparison of the leading text alone
    // would let it through.
    std::ofstream(direct) << "<html><head><link rel=\"stylesheet\" href=\"" << remote
                          << "/sheet.css\">"
                          << "<link rel=\"prefetch\" href=\"" << remote
                          << "/prefetch\"></head><body>"
                          << "<img id=\"inside\" src=\"" << FileUrl(inlinePicture) << "\">"
                          << "<img id=\"outside\" src=\"" << FileUrl(outside) << "\">"
                          << "<img id=\"escape\" src=\"" << FileUrl(folder) << "/../outside.png\">"
                          << "<img id=\"remote\" src=\"" << remote << "/remote.png\">"
                          << "<img id=\"data\" src=\"data:image/png;base64,"
                          << PictureBytes(QColor(30, 160, 30)).toBase64().toStdString() << "\">"
                          << "<iframe src=\"" << remote << "/frame.html\"></iframe>"
                          << "<iframe src=\"" << FileUrl(outside) << "\"></iframe></body></html>";
    ASSERT_TRUE(ShowAndWait(host, direct, folder));
    // Loading can finish before a prefetch has been sent, so late requests get time to reach the
    // server.
    QTest::qWait(500);
    const QJsonObject widths = PictureWidths(*host.view()->page());
    // These two show that pictures load and that the script answered; only then do the zeros below
    // mean a refusal. A picture still pending would give -1 and fail.
    EXPECT_EQ(widths.value("inside").toInt(), kPictureWidth);
    EXPECT_EQ(widths.value("data").toInt(), kPictureWidth);
    EXPECT_EQ(widths.value("outside").toInt(), 0);
    EXPECT_EQ(widths.value("escape").toInt(), 0);
    EXPECT_EQ(widths.value("remote").toInt(), 0);
    host.view()->grab().save(QStringLiteral(POSTREL_BUILD_DIR "/preview_host_direct.png"));

    // Files dropped on the pane go to the window: no widget of the view takes drops.
    EXPECT_FALSE(host.view()->acceptDrops());
    // Checked after pages have been shown, so that child widgets the view made meanwhile are
    // included.
    for (QWidget* child : host.view()->findChildren<QWidget*>()) {
        EXPECT_FALSE(child->acceptDrops()) << child->metaObject()->className();
    }

    // A page that is all link: a click leaves the pane where it is.
    const fs::path links = folder / "links.html";
    // The link covers the whole pane, so a click in the middle must hit it. Its target has already
    // loaded in this test, so staying put is not due to a bad address.
    std::ofstream(links) << "<a href=\"" << FileUrl(page)
                         << "\" style=\"position:absolute;left:0;top:0;width:100%;height:100%\">"
                            "the message</a>";
    ASSERT_TRUE(ShowAndWait(host, links, folder));
    const QUrl linksUrl = QUrl::fromLocalFile(QString::fromStdString(links.string()));
    ASSERT_EQ(host.view()->url().toString().toStdString(), linksUrl.toString().toStdString());
    // QWebEngineView takes input through its focus proxy; a click sent to the view itself would
    // not reach the page, and the test would pass without trying the link.
    QWidget* surface = host.view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    // A navigation would start asynchronously, so it gets time to show before the URL is compared.
    QTest::qWait(500);
    EXPECT_EQ(host.view()->url().toString().toStdString(), linksUrl.toString().toStdString());

    // A page that does not exist changes nothing.
    host.ShowFile(folder / "missing.html", temp.path());
    QTest::qWait(200);
    EXPECT_EQ(host.view()->url().toString().toStdString(), linksUrl.toString().toStdString());

    host.ShowBlank();
    QTest::qWait(200);
    // Read last, so that it covers the remote references of every page shown above.
    EXPECT_EQ(server.connections(), 0);
    // The folder by now also holds direct.html and links.html, which the builder did not write;
    // they have to go with it.
    builder.Remove(folder);
    EXPECT_FALSE(fs::exists(folder));
#endif
}

}  // namespace
