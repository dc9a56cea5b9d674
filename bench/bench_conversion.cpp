// Converts messages to PDF through ConvertMessageFile and renders the same pages with bare
// wkhtmltopdf runs in the same run, and prints how much the engine adds to the renderer's own
// time; also prints messages per second for HTML and text output.
//
// The messages are those of the shared corpus (POSTREL_CORPUS_DIR or the folder beside the
// project); without it, a few generated ones.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/engine/renderer_runner.h"
#include "mail/message/message_loader.h"
#include "mail/page/message_page.h"
#include "mail/page/recovered_page.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Falls back to 20 generated messages, written into scratch, when the corpus folder is absent or
// holds no .eml file. The scratch folder must already exist, as the stream does not create it.
std::vector<fs::path> Messages(const fs::path& scratch) {
    const char* fromEnvironment = std::getenv("POSTREL_CORPUS_DIR");
    fs::path corpus = fromEnvironment != nullptr ? fromEnvironment : POSTREL_CORPUS_DIR;
    std::vector<fs::path> files;
    if (fs::is_directory(corpus / "eml")) {
        for (const auto& entry : fs::recursive_directory_iterator(corpus / "eml")) {
            if (entry.path().extension() == ".eml") files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        for (int i = 0; i < 20; ++i) {
            fs::path path = scratch / ("generated" + std::to_string(i) + ".eml");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before it is read.
            std::ofstream(path) << "From: Ann <ann@example.org>\r\nTo: bob@example.org\r\n"
                                << "Subject: Message " << i << "\r\n\r\n"
                                << std::string(2000, 'x') << "\r\n";
            files.push_back(path);
        }
    }
    // Directory iteration has no fixed order; sorting gives every run the same sequence and the
    // same index for each message.
    std::sort(files.begin(), files.end());
    return files;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Returns the wall time in seconds for converting all files one after another. Format 0 gives PDF,
// 1 HTML, and the call with 2 gives text. The outcome of a conversion is not looked at, so its
// time counts either way.
double ConvertAll(const std::vector<fs::path>& files, uint32_t format, const fs::path& out) {
    ConversionOptions options;
    options.format = format;
    const char* extension = format == 0 ? ".pdf" : format == 1 ? ".html" : ".txt";
    auto start = Clock::now();
    for (size_t i = 0; i < files.size(); ++i) {
        // Named by index because messages from different corpus subfolders may share a file name.
        fs::path output = out / (std::to_string(i) + extension);
        ConvertMessageFile(files[i].c_str(), output.c_str(), options, nullptr);
    }
    return Seconds(Clock::now() - start);
}

}  // namespace

int main() {
    // Looked up before the scratch folder is made, so the early return leaves nothing to clean up.
    const fs::path renderer = mail::LocateRenderer();
    if (renderer.empty()) {
        std::fprintf(stderr, "wkhtmltopdf is not installed\n");
        return 1;
    }
    // The process id keeps benchmarks that run at the same time out of each other's files.
    const fs::path scratch =
        fs::temp_directory_path() / ("postrel-bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "pages");
    fs::create_directories(scratch / "out");
    const std::vector<fs::path> files = Messages(scratch);

    // The peer: the same pages, built beforehand, rendered by the renderer alone.
    std::vector<fs::path> pages;
    for (size_t i = 0; i < files.size(); ++i) {
        // One folder per message, so that pages and their bare.pdf files do not overwrite each
        // other.
        fs::path folder = scratch / "pages" / std::to_string(i);
        fs::create_directories(folder);
        mail::LoadedMessage loaded;
        mail::PageLocation location;
        std::string error;
        // A message that does not load gets a recovered page instead. The lambda keeps the page
        // options to the branch that needs them; they point into loaded, which outlives the call.
        bool built = mail::LoadMessageFile(files[i], loaded)
                         ? [&] {
                               mail::PageOptions options;
                               options.messageText = &loaded.text;
                               options.extraTextParts = true;
                               return mail::BuildMessagePage(loaded, folder, options, location, error);
                           }()
                         : mail::BuildRecoveredPage(files[i], folder, false, location, error);
        if (built) pages.push_back(location.page);
    }
    // The clock starts once every page is built, so this time covers rendering alone, while the
    // engine's time below also includes reading the message and building its page.
    auto bareStart = Clock::now();
    for (const auto& page : pages) {
        mail::RendererRunResult result;
        std::string error;
        mail::RenderHtmlToPdf(renderer, page, page.parent_path() / "bare.pdf", 120, result, error);
    }
    const double bare = Seconds(Clock::now() - bareStart);
    // The three runs share one folder; the extension keeps 0.pdf, 0.html and 0.txt apart.
    const double pdf = ConvertAll(files, 0, scratch / "out");
    const double html = ConvertAll(files, 1, scratch / "out");
    const double text = ConvertAll(files, 2, scratch / "out");

    std::printf("messages: %zu\n", files.size());
    std::printf("PDF through the engine: %.2f s; bare renderer on the same pages: %.2f s\n", pdf,
                bare);
    // For example, 23 s through the engine against 20 s bare prints 1.150, just at the goal.
    std::printf("engine time over bare render time: %.3f (goal: at most 1.15)\n", pdf / bare);
    std::printf("HTML: %.0f messages/s; text: %.0f messages/s\n", files.size() / html,
                files.size() / text);
    // With an error code, a failed clean-up does not throw and the results already printed stand.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
