// A merged PDF of 1,000 small messages, each with a small attachment, through ConvertBatch: the
// wall time, the peak memory of this process and of the renderer, and the ratio to the peer,
// bare renderer runs over the same chunk files. The chunk files are captured in a first,
// untimed conversion by a renderer wrapper that copies its input aside. One iteration; run it
// by hand.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/engine/renderer_runner.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMessages = 1000;

// The attachment is 1,024 letters that begin at a different place in the alphabet for neighbouring
// messages: message 0 starts with "abc", message 27 with "bcd". It holds letters only, so no line
// of it can be taken for the "--m" boundary. The message number also goes into the subject, the
// HTML text and the attachment name.
std::string Message(int i) {
    std::string attachment;
    for (int n = 0; n < 1024; ++n) attachment.push_back(static_cast<char>('a' + (n + i) % 26));
    return "From: Sender <sender@example.com>\r\nTo: team@example.com\r\nSubject: Message " +
           std::to_string(i) +
           "\r\nDate: Tue, 2 Mar 2021 09:05:07 -0500\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
           "--m\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Hello,</p><p>this is message " +
           std::to_string(i) +
           " of the batch, with a few lines of text.</p><p>Regards</p>\r\n"
           "--m\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; "
           "filename=\"notes-" +
           std::to_string(i) + ".txt\"\r\n\r\n" + attachment + "\r\n--m--\r\n";
}

double Seconds(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

void BM_MergedPdfOf1000Messages(benchmark::State& state) {
    const fs::path renderer = mail::LocateRenderer();
    if (renderer.empty()) {
        state.SkipWithError("wkhtmltopdf is not installed");
        return;
    }
    test_support::TempFolder tmp;
    std::vector<std::string> paths;
    for (int i = 0; i < kMessages; ++i) {
        paths.push_back((tmp / ("message-" + std::to_string(i) + ".eml")).string());
        test_support::WriteFile(paths.back(), Message(i));
    }
    // The pointers borrow the text of the strings in paths, so they are taken only once that
    // vector is full. Growing it later could move the strings and leave the pointers dangling.
    std::vector<const char*> pointers;
    for (const auto& path : paths) pointers.push_back(path.c_str());
    ConversionOptions options;
    options.outputMode = 1;
    const fs::path output = tmp / "combined.pdf";

    const fs::path captured = tmp / "chunks";
    fs::create_directory(captured);
    const fs::path wrapper = tmp / "capturing-renderer";
    // The wrapper walks through its arguments, copies each one ending in .html into the capture
    // folder, then replaces itself with the real renderer, which gets the same arguments and whose
    // exit status the caller sees. Copies keep their base names, so chunks must have distinct
    // names to be counted one by one.
    test_support::WriteFile(wrapper, "#!/bin/sh\nfor a; do case \"$a\" in *.html) cp \"$a\" '" +
                                         captured.string() + "/';; esac; done\nexec '" +
                                         renderer.string() + "' \"$@\"\n");
    ::chmod(wrapper.c_str(), 0755);
    // This run fills the capture folder and stands before the state loop, so the copying is in
    // neither of the two times. The timed run below names the same output path again.
    if (!ConvertBatch(pointers.data(), kMessages, output.c_str(), options, wrapper.c_str())) {
        state.SkipWithError(GetLastEngineError());
        return;
    }

    double engineSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!ConvertBatch(pointers.data(), kMessages, output.c_str(), options, renderer.c_str())) {
            state.SkipWithError(GetLastEngineError());
            return;
        }
        // Assigned, not added up: this is the time of the last iteration, which equals the total
        // only because the benchmark is registered with one iteration.
        engineSeconds = Seconds(std::chrono::steady_clock::now() - start);
    }

    std::vector<fs::path> chunks;
    // The listing is finished before any rendering, because the PDFs below are written into this
    // same folder and would otherwise turn up as chunks. Directory order is unspecified, so the
    // sort gives a repeatable one.
    for (const auto& entry : fs::directory_iterator(captured)) chunks.push_back(entry.path());
    std::sort(chunks.begin(), chunks.end());
    const auto start = std::chrono::steady_clock::now();
    // The renders run one after another, and the time includes starting a renderer process for
    // each chunk.
    for (const auto& chunk : chunks) {
        mail::RendererRunResult result;
        std::string error;
        fs::path part = chunk;
        part.replace_extension(".pdf");
        if (!mail::RenderHtmlToPdf(renderer, chunk, part, 600, result, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    const double bareSeconds = Seconds(std::chrono::steady_clock::now() - start);

    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB. The children's figure is that
    // of the largest single child waited for, not a sum. Both are peaks since the process started,
    // so they cover the capturing run and the bare renders as well as the timed conversion.
    struct rusage self {};
    struct rusage children {};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    state.counters["engine_s"] = engineSeconds;
    state.counters["bare_renders_s"] = bareSeconds;
    // With no captured chunks the bare time can be close to nothing; a zero is reported as ratio 0
    // instead of being divided by. For example, 12 s in the engine against 10 s bare gives 1.2.
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["chunks"] = static_cast<double>(chunks.size());
    state.counters["peak_rss_MiB"] = static_cast<double>(self.ru_maxrss) / 1024;
    state.counters["renderer_peak_rss_MiB"] = static_cast<double>(children.ru_maxrss) / 1024;
    std::printf(
        "merged PDF of %d messages: %.2f s wall (%zu chunks; bare renders of the same chunks "
        "%.2f s, ratio %.2f); peak memory %.1f MiB (renderer %.1f MiB); output %.1f KiB\n",
        kMessages, engineSeconds, chunks.size(), bareSeconds,
        bareSeconds > 0 ? engineSeconds / bareSeconds : 0,
        static_cast<double>(self.ru_maxrss) / 1024, static_cast<double>(children.ru_maxrss) / 1024,
        static_cast<double>(fs::file_size(output)) / 1024);
}

// Real time is used because rendering happens in other processes, whose work does not show in the
// CPU time of this one.
BENCHMARK(BM_MergedPdfOf1000Messages)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
