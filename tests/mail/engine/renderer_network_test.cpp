// The renderer reaches no network: neither the page the engine hands it (its body sanitised as
// for HTML output) nor a raw page loads anything, seen from a server of the test's own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/engine/renderer_runner.h"
#include "tests/mail/engine/pdf_inspect.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

const fs::path kFakeRenderer = fs::path(POSTREL_TEST_TOOLS_DIR) / "fake-renderer";

// An HTTP listener on 127.0.0.1 that notes the first line of every request it gets, answers
// nothing useful, and stops by itself after a minute at the latest.
class RequestWatcher {
public:
    // The address starts zeroed, so the port is 0 and the system picks a free one, which
    // getsockname reads back. If a step fails, port_ stays 0 and no thread starts; users have to
    // check port() before they rely on the watcher. The thread comes last, when the members it
    // reads are set.
    RequestWatcher() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 64) != 0) {
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and the socket is closed
    // when Serve no longer polls it. The thread isn't joinable if the constructor gave up early.
    ~RequestWatcher() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (socket_ >= 0) ::close(socket_);
    }

    uint16_t port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, because Serve may add a line at the same time.
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // Runs on the watcher's own thread and handles one client at a time: wait, accept, note the
    // request, answer, close.
    void Serve() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd wait{socket_, POLLIN, 0};
            // Waits 50 ms at most, so a set stop_ is noticed soon. A timeout or an error just
            // starts the next round.
            if (::poll(&wait, 1, 50) <= 0) continue;
            // Close-on-exec keeps the connection from being inherited by a renderer process
            // started meanwhile.
            const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            char buffer[2048];
            pollfd readable{client, POLLIN, 0};
            // A client that connects but sends nothing holds the loop for a second at most and
            // then counts as 0 bytes read.
            ssize_t got =
                ::poll(&readable, 1, 1000) > 0 ? ::read(client, buffer, sizeof buffer) : 0;
            std::string line = got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
            // Cuts "GET /img.png HTTP/1.1\r\nHost: ..." down to "GET /img.png HTTP/1.1". Without a
            // carriage return find gives npos and the text stays whole.
            line = line.substr(0, line.find('\r'));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A connection without data is noted as well, so the tests fail on a mere attempt
                // to connect.
                requests_.push_back(line.empty() ? "(connection)" : line);
            }
            // A complete empty answer lets the client finish instead of waiting. The array ends in
            // a zero byte that isn't part of it, hence the size less one.
            static const char kAnswer[] = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            (void)!::write(client, kAnswer, sizeof kAnswer - 1);
            ::close(client);
        }
    }

    int socket_ = -1;
    uint16_t port_ = 0;
    // Set by the thread that destroys the watcher and read by Serve, so it has to be atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// The same address under another scheme.
std::string SchemeSwapped(const std::string& base, const std::string& scheme) {
    // Keeps everything from the first colon on, so host and port stay the same and the request
    // still ends up at the same listener.
    return scheme + base.substr(base.find(':'));
}

// A body that tries every way a page has of loading something, each from its own path.
std::string HostileHtml(const std::string& base, const std::string& words) {
    // The base element moves relative addresses, so relative.png would be asked for as
    // /base/relative.png. As the paths differ, a line in the watcher's list tells which element or
    // style rule got through. The words serve as visible text to look for in the result.
    return "<html><head><base href=\"" + base +
           "/base/\">"
           "<meta http-equiv=\"refresh\" content=\"0;url=" +
           base +
           "/refresh\">"
           "<link rel=\"stylesheet\" href=\"" +
           base +
           "/link.css\">"
           "<style>@import url(\"" +
           base + "/import.css\"); @import '" + base +
           "/import2.css';"
           "@font-face{font-family:Spy;src:url(" +
           base +
           "/font.woff)}"
           "p{font-family:Spy;background:url(" +
           base +
           "/css-background.png)}</style></head>"
           "<body background=\"" +
           base + "/body-background.png\"><p>" + words +
           "</p>"
           "<img src=\"" +
           base +
           "/img.png\"><img src=\"relative.png\">"
           "<table background=\"" +
           base +
           "/table-background.png\"><tr><td>cell</td></tr></table>"
           "<div style=\"background-image:url(" +
           base +
           "/style-attribute.png)\">div</div>"
           "<iframe src=\"" +
           base +
           "/iframe.html\"></iframe>"
           "<object data=\"" +
           base +
           "/object.html\" type=\"text/html\"></object>"
           "<embed src=\"" +
           base +
           "/embed.html\" type=\"text/html\">"
           "<svg width=\"10\" height=\"10\"><image href=\"" +
           base +
           "/svg-image.png\" "
           "xlink:href=\"" +
           base +
           "/svg-xlink.png\" width=\"10\" height=\"10\"/></svg>"
           "<video poster=\"" +
           base +
           "/poster.png\"></video>"
           "<img src=\"" +
           SchemeSwapped(base, "https") +
           "/https.png\">"
           "<img src=\"" +
           SchemeSwapped(base, "ftp") + "/ftp.png\">" + "<input type=\"image\" src=\"" + base +
           "/input.png\">"
           "</body></html>";
}

// The blank line after Content-Type ends the header; what follows is the HTML body as given.
std::string Message(const std::string& subject, const std::string& html) {
    return "From: sender@example.org\r\nTo: reader@example.org\r\nSubject: " + subject +
           "\r\nDate: Tue, 2 Mar 2021 09:05:07 +0000\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\n\r\n" +
           html + "\r\n";
}

std::string PdfText(const fs::path& pdf) {
    return test_support::CommandOutput("pdftotext '" + pdf.string() + "' - 2>/dev/null");
}

// Each test gets a listener of its own, already running when SetUp starts, so requests of one test
// can't show up in another.
class RendererNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = mail::LocateRenderer();
        if (renderer_.empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
        // A listener that failed to start would record nothing, and the checks for an empty list
        // would pass without testing anything.
        ASSERT_NE(server_.port(), 0);
        fs::create_directory(out_);
    }

    TempFolder tmp_;
    fs::path out_ = tmp_ / "out";
    fs::path renderer_;
    RequestWatcher server_;
};

TEST_F(RendererNetworkTest, RawPageLoadsNothing) {
    // The renderer alone, with no sanitiser in front of it.
    fs::path job = tmp_ / "job";
    fs::create_directory(job);
    test_support::WriteFile(job / "index.html", HostileHtml(server_.base(), "RAWPAGEWORDS"));
    mail::RendererRunResult result;
    std::string error;
    // The rendering has to succeed, so that the empty request list comes from a page that was
    // really processed.
    ASSERT_TRUE(
        mail::RenderHtmlToPdf(renderer_, job / "index.html", out_ / "raw.pdf", 120, result, error))
        << error;
    // What the page shows depends on where its refresh and base lead; that it asked for nothing
    // is what counts.
    EXPECT_EQ(server_.requests(), std::vector<std::string>{});
}

TEST_F(RendererNetworkTest, MessagesLoadNothingPerFileOrMerged) {
    // Different words per message, so that each one can be told apart in the merged PDF.
    const std::vector<std::string> words = {"FIRSTWORDS", "SECONDWORDS", "THIRDWORDS"};
    std::vector<fs::path> inputs;
    for (size_t i = 0; i < words.size(); ++i) {
        inputs.push_back(tmp_ / ("m" + std::to_string(i) + ".eml"));
        test_support::WriteFile(inputs.back(), Message("Message " + std::to_string(i),
                                                       HostileHtml(server_.base(), words[i])));
    }
    ConversionOptions options;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const fs::path output = out_ / ("m" + std::to_string(i) + ".pdf");
        ASSERT_TRUE(ConvertMessageFile(inputs[i].c_str(), output.c_str(), options, nullptr))
            << GetLastEngineError();
        EXPECT_NE(PdfText(output).find(words[i]), std::string::npos) << i;
    }
    std::vector<const char*> paths;
    // These pointers lead into the strings of inputs, which must not change until ConvertBatch has
    // returned.
    for (const auto& input : inputs) paths.push_back(input.c_str());
    options.outputMode = 1;
    const fs::path merged = out_ / "merged.pdf";
    ASSERT_TRUE(ConvertBatch(paths.data(), static_cast<int>(paths.size()), merged.c_str(), options,
                             nullptr))
        << GetLastEngineError();
    const std::string text = PdfText(merged);
    for (const auto& word : words) EXPECT_NE(text.find(word), std::string::npos) << word;
    // Checked once at the end, this covers the three single conversions and the merged one.
    EXPECT_EQ(server_.requests(), std::vector<std::string>{});
}

// The page the renderer gets holds the sanitised body: nothing in it loads from elsewhere.
TEST(RendererPage, CarriesTheSanitisedBodyPerFileAndMerged) {
    // Works with the fake renderer, so it runs without wkhtmltopdf too and looks at the page
    // itself, not at a PDF.
    TempFolder tmp;
    const fs::path input = tmp / "m.eml";
    // The host is from a range reserved for documentation. No listener is needed, since the test
    // searches the markup for the address.
    test_support::WriteFile(input, Message("Hostile", HostileHtml("http://192.0.2.1", "WORDS") +
                                                          "<script>alert(1)</script>"));
    const fs::path page = tmp / "page.html";
    // Makes the fake renderer save the page it was given under this path, where the test can read
    // it.
    ScopedEnvironment copy("FAKE_COPY_INPUT", page.string());
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "1000");
    ConversionOptions options;
    const fs::path perFile = tmp / "m.pdf";
    const fs::path merged = tmp / "merged.pdf";
    const char* paths[] = {input.c_str()};
    for (int mode : {0, 1}) {
        // Removes the copy of the round before, so that mode 1 can't be checked against the page
        // of mode 0.
        fs::remove(page);
        options.outputMode = mode;
        ASSERT_TRUE(
            mode == 0
                ? ConvertMessageFile(input.c_str(), perFile.c_str(), options, kFakeRenderer.c_str())
                : ConvertBatch(paths, 1, merged.c_str(), options, kFakeRenderer.c_str()))
            << mode << ": " << GetLastEngineError();
        const std::string html = test_support::ReadFile(page);
        EXPECT_NE(html.find("WORDS"), std::string::npos) << mode;
        // An address may stay behind as inert text; in an attribute or a url() it would load.
        for (const char* loader : {"=\"http://192.0.2.1", "url(", "<script", "<iframe", "<object",
                                   "<embed", "<base", "<link", "http-equiv", "@import"}) {
            const size_t at = html.find(loader);
            // The message is built only when the check fails, so substr never sees npos. It shows
            // 240 characters from 120 before the hit: a hit at 500 is shown from 380, one at 50
            // from the start.
            EXPECT_EQ(at, std::string::npos)
                << mode << ": " << loader << " in " << html.substr(at < 120 ? 0 : at - 120, 240);
        }
    }
}

}  // namespace
