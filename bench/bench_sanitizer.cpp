// Throughput of the HTML sanitiser on a large newsletter-like body, next to the text extraction
// of the same page (another single forward pass over the HTML) as the peer; and a page with many
// inline images, whose cost should grow linearly with their number.

#include <benchmark/benchmark.h>

#include <string>

#include "mail/text/html_sanitizer.h"
#include "mail/text/html_to_text.h"

namespace {

// A few hundred KB of what newsletters send: a head style sheet, nested layout tables with inline
// styles on every cell, tracked links, remote and inline images, entities and conditional comments.
std::string MakeNewsletter(int stories) {
    // This opening part leaves the outer layout table and the container table open, so that the
    // stories can be added as rows of the container. Its logo is the page's only cid: image; the
    // others point to remote addresses.
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Digest</title>"
        "<style type=\"text/css\"><!--\nbody{margin:0;padding:0}\ntable td{border-collapse:"
        "collapse}\n@media only screen and (max-width:600px){.container{width:100% !important}}\n"
        ".hero{background:url(https://cdn.example.com/hero.jpg) no-repeat}\n--></style>"
        "<!--[if mso]><style>table{border-collapse:collapse}</style><![endif]--></head>"
        "<body style=\"margin:0\"><table role=\"presentation\" width=\"100%\" cellpadding=\"0\" "
        "cellspacing=\"0\" border=\"0\" bgcolor=\"#f4f4f4\"><tr><td align=\"center\">"
        "<table class=\"container\" width=\"600\" cellpadding=\"0\" cellspacing=\"0\" "
        "style=\"width:600px;background:#ffffff\"><tr><td style=\"padding:24px\"><img "
        "src=\"cid:logo@news.example\" width=\"160\" height=\"40\" alt=\"Logo\"></td></tr>\n";
    // Each story is one complete container row with its own nested table closed inside it, so any
    // number of stories, even none, leaves the markup balanced. The number in links, image address
    // and heading keeps the rows from being identical.
    for (int i = 0; i < stories; ++i) {
        std::string n = std::to_string(i);
        html +=
            "<tr><td class=\"stack\" style=\"padding:0 24px 24px 24px;font-family:Arial,"
            "Helvetica,sans-serif\"><table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" "
            "border=\"0\"><tr><td width=\"180\" valign=\"top\"><a href=\"https://click.example"
            ".com/t?u=42&amp;s=" +
            n +
            "&amp;utm_source=newsletter\" target=\"_blank\"><img src=\"https://cdn.example"
            ".com/img/story" +
            n + ".jpg\" width=\"180\" height=\"120\" alt=\"Story " + n +
            "\" style=\"display:block;border:0;outline:none\"></a></td><td valign=\"top\" "
            "style=\"padding-left:16px;font-size:15px;line-height:22px;color:#333333\"><h2 "
            "style=\"margin:0 0 8px 0;font-size:18px;color:#111111\">Story " +
            n +
            " &amp; what it means</h2><p style=\"margin:0\">Lorem ipsum dolor sit amet, "
            "<b>consectetur</b> adipiscing elit &ndash; <i>sed do eiusmod</i> tempor "
            "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis "
            "nostrud exercitation ullamco laboris.</p><p style=\"margin:12px 0 0 0\"><a "
            "href=\"https://news.example.com/story/" +
            n +
            "?ref=mail\" style=\"color:#1a73e8;text-decoration:none;font-weight:bold\">"
            "Read more &rarr;</a></p></td></tr></table></td></tr>\n";
    }
    // The closing tags mirror the opening part: footer row, container table, outer cell, row and
    // table, then body. A layout table added at the top needs its end tags here.
    html +=
        "<tr><td style=\"padding:16px;font-size:12px;color:#888888\" background=\"https://cdn"
        ".example.com/footer.png\"><a href=\"https://news.example.com/unsubscribe?u=42\">"
        "Unsubscribe</a><img src=\"https://track.example.com/open.gif?u=42\" width=\"1\" "
        "height=\"1\"></td></tr></table></td></tr></table></body></html>\n";
    return html;
}

// Built once, on first use, and shared by both newsletter benchmarks, so they work on the same
// bytes and their rates can be compared. Each fetches it before its loop, which keeps the building
// out of the time.
const std::string& Newsletter() {
    static const std::string html = MakeNewsletter(400);
    return html;
}

void BM_SanitizeNewsletter(benchmark::State& state) {
    const std::string& html = Newsletter();
    // The key is the content id without the "cid:" prefix and has to match the logo reference in
    // the page; otherwise the run would no longer cover replacing a known inline image.
    const mail::ContentIdMap contentIds = {{"logo@news.example", "assets/logo.png"}};
    for (auto _ : state) {
        std::string out = mail::SanitizeHtml(html, contentIds);
        // Marking the result as used keeps the compiler from dropping work whose output nobody
        // reads.
        benchmark::DoNotOptimize(out);
    }
    // The rate counts input bytes, not output. The two passes produce results of different length,
    // so only the input is a common measure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
    state.counters["input_KB"] = static_cast<double>(html.size()) / 1024.0;
}
BENCHMARK(BM_SanitizeNewsletter)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextNewsletter(benchmark::State& state) {
    const std::string& html = Newsletter();
    for (auto _ : state) {
        std::string text = mail::HtmlToText(html);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_HtmlToTextNewsletter)->Unit(benchmark::kMillisecond);

// Each image is referenced by its content id in another letter case and by its file's URL.
void BM_SanitizeManyInlineImages(benchmark::State& state) {
    // The map and the page grow together and are both built before the timed loop. For i = 3 the
    // map leads from "part3@example" to "assets/asset_3.png", and the page gets one image with
    // "cid:PART3@EXAMPLE" and one with the mapped URL, so n entries give 2n image tags.
    mail::ContentIdMap contentIds;
    std::string html;
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string n = std::to_string(i);
        const std::string url = "assets/asset_" + n + ".png";
        contentIds["part" + n + "@example"] = url;
        html += "<p><img src=\"cid:PART" + n + "@EXAMPLE\"><img src=\"" + url + "\"></p>";
    }
    for (auto _ : state) {
        std::string out = mail::SanitizeHtml(html, contentIds);
        benchmark::DoNotOptimize(out);
    }
    // Tells the library which size this run had. The complexity fit needs it from every run, and
    // it counts map entries, not tags or bytes.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
// The sizes are 256, 1024, 4096 and 16384 entries. The multiplier has to be set before the range,
// which uses it to work out the steps. The fit against a straight line then reports its error: a
// search through the whole map for each image would show as a poor fit and a falling byte rate.
BENCHMARK(BM_SanitizeManyInlineImages)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
