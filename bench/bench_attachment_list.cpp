// The attachment list of a message. Sizes come from counting base64 characters in the message
// text; the peer is the MIME library decoding every attachment into a counter, which the list
// does when it has no text. Inline images: a list over thousands of parts that the body shows by
// "cid:" should grow linearly with their number.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mail/attachments/attachment_list.h"
#include "mail/message/mime_message.h"

namespace {

// A message with count base64 attachments of size bytes each (before encoding).
std::string MessageWithAttachments(int count, size_t size) {
    std::string line(76, 'Q');
    std::string body;
    for (size_t encoded = 0; encoded < size / 3 * 4; encoded += line.size()) body += line + "\r\n";
    std::string text =
        "From: a@example.com\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n";
    for (int i = 0; i < count; ++i) {
        text +=
            "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
            "filename=\"file" +
            std::to_string(i) + ".bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + body;
    }
    return text + "--b--\r\n";
}

mail::MimeMessage Parsed(const std::string& text) {
    mail::MimeMessage message;
    std::string error;
    if (!message.Parse(text, error)) std::abort();
    return message;
}

void ListAttachments(benchmark::State& state, bool withText) {
    const std::string text = MessageWithAttachments(16, size_t{1} << 20);
    const mail::MimeMessage message = Parsed(text);
    std::vector<mail::AttachmentRow> rows;
    for (auto _ : state) {
        mail::BuildAttachmentList(message, withText ? &text : nullptr, "", rows, withText);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_SizesCountedInTheText(benchmark::State& state) { ListAttachments(state, true); }
void BM_SizesDecodedByTheLibrary(benchmark::State& state) { ListAttachments(state, false); }

void BM_InlineImagesLeftOut(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string html;
    std::string text = "From: a@example.com\r\nContent-Type: multipart/related; boundary=b\r\n\r\n";
    std::string images;
    for (int i = 0; i < count; ++i) {
        const std::string id = "image" + std::to_string(i) + "@example.com";
        html += "<img src=\"cid:" + id + "\">";
        images += "--b\r\nContent-Type: image/png\r\nContent-ID: <" + id +
                  ">\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n";
    }
    text += "--b\r\nContent-Type: text/html\r\n\r\n" + html + "\r\n" + images + "--b--\r\n";
    std::vector<mail::AttachmentRow> rows;
    for (auto _ : state) {
        rows.clear();
        mail::BuildAttachmentListFromWalk(text, html, rows);
        if (!rows.empty()) std::abort();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SizesCountedInTheText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizesDecodedByTheLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineImagesLeftOut)
    ->RangeMultiplier(4)
    ->Range(256, 9984)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
