// Decodes 10 MB of base64 and of quoted-printable with the engine's decoders and with GMime's
// (GMimeEncoding steps and the basic filter) in the same run, and prints how many times faster
// ours are.

#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "mail/text/base64.h"
#include "mail/text/quoted_printable.h"

namespace {

// The target size of the encoded text, not of the decoded data. For base64, 10,485,760 / 4 * 3
// gives 7,864,320 raw bytes, a multiple of three, which encode to exactly 10,485,760 characters
// without padding; line ends come on top.
constexpr size_t kInputSize = 10 * 1024 * 1024;
// This is no multiple of the 78 bytes of a full base64 line, so chunks end inside lines. The fifth
// ends at byte 327,680, two characters into a line and in the middle of a group of four, so a
// streaming decoder must carry state from one chunk to the next.
constexpr size_t kChunkSize = 64 * 1024;

// Random bytes as a mail body carries them: base64 lines of 76 characters ended by CRLF.
std::string MakeBase64Body() {
    // The fixed seed gives the same bytes in every run, so results of different runs can be
    // compared.
    std::mt19937 random(7);
    std::string bytes(kInputSize / 4 * 3, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const std::string encoded = mail::Base64Encode(bytes);
    std::string body;
    // Two bytes of line end for 76 characters is one for 38, hence the extra room.
    body.reserve(encoded.size() + encoded.size() / 38);
    // The append takes what is left when fewer than 76 characters remain: the last line has 40
    // characters here and still gets its CRLF.
    for (size_t i = 0; i < encoded.size(); i += 76) body.append(encoded, i, 76).append("\r\n");
    return body;
}

// European text with accented letters, encoded as a mailer writes quoted-printable: escapes for
// the non-ASCII bytes and for "=", soft line breaks before 76 characters, CRLF line ends.
std::string MakeQuotedPrintableBody() {
    // A hex escape in a C++ literal swallows all hex digits after it, so the letters "c" and "d"
    // that follow an escaped byte are written as \x63 and \x64, and the "e" after \x9F stands in a
    // new literal. Keep this in mind when changing the text.
    const std::string text =
        "Sehr geehrte Damen und Herren, vielen Dank f\xC3\xBCr Ihre Nachricht vom 3. M\xC3\xA4rz. "
        "Die Unterlagen f\xC3\xBCr das Gespr\xC3\xA4\x63h sind beigef\xC3\xBCgt (Gr\xC3\xB6\xC3\x9F"
        "e: 2 MB, Preis = 15 \xE2\x82\xAC).\r\nCordialement, l'\xC3\xA9quipe de r\xC3\xA9\x64"
        "action \xE2\x80\x94 \xC3\xA0 bient\xC3\xB4t !\r\n\r\n";
    std::string body;
    body.reserve(kInputSize + 100);
    size_t column = 0;
    const char* hex = "0123456789ABCDEF";
    // The size is tested only between copies of the text, so the body ends with a whole copy and a
    // CRLF, somewhat above the target size.
    while (body.size() < kInputSize) {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // A CRLF of the text is a real line break: it is copied unescaped, both bytes are
            // consumed, and the column count starts again.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                body += "\r\n";
                column = 0;
                ++i;
                continue;
            }
            std::string piece(1, static_cast<char>(c));
            // The two hex digits are the high and low half of the byte: 0xC3 becomes "=C3" and "="
            // becomes "=3D". Encoded bytes thus take three columns.
            if (c >= 0x80 || c == '=') piece = {'=', hex[c >> 4], hex[c & 15]};
            // The limit of 75 leaves the 76th column for the "=" of the soft break. The piece is
            // tested as a whole, so an escape is never split: at column 73 a three-byte piece
            // would reach 76 and goes to the next line, at column 72 it still fits.
            if (column + piece.size() > 75) {
                body += "=\r\n";
                column = 0;
            }
            body += piece;
            column += piece.size();
        }
    }
    return body;
}

// Both bodies are made on first use and then kept. The size message in main is that first use, so
// no benchmark times their making.
const std::string& Base64Body() {
    static const std::string body = MakeBase64Body();
    return body;
}
const std::string& QuotedPrintableBody() {
    static const std::string body = MakeQuotedPrintableBody();
    return body;
}

// Works for any decoder with Feed and Finish that write to a string. One decoder object sees all
// chunks in order, and Finish must come last to deliver what it still holds. The return value is
// the count of decoded bytes, not the bytes.
template <typename Decoder>
size_t OursStreaming(const std::string& body) {
    Decoder decoder;
    std::string out;
    size_t total = 0;
    for (size_t at = 0; at < body.size(); at += kChunkSize) {
        out.clear();  // each chunk's output would go to a file
        decoder.Feed(body.data() + at, std::min(kChunkSize, body.size() - at), out);
        total += out.size();
    }
    out.clear();
    decoder.Finish(out);
    return total + out.size();
}

size_t GMimeEncodingStreaming(const std::string& body, GMimeContentEncoding encoding) {
    GMimeEncoding state;
    g_mime_encoding_init_decode(&state, encoding);
    // Room for the largest output of one chunk, given by GMime. Every step overwrites the buffer
    // from its start, since only the lengths are added up.
    std::vector<char> out(g_mime_encoding_outlen(&state, kChunkSize));
    size_t total = 0;
    for (size_t at = 0; at < body.size(); at += kChunkSize) {
        total += g_mime_encoding_step(&state, body.data() + at,
                                      std::min(kChunkSize, body.size() - at), out.data());
    }
    return total + g_mime_encoding_flush(&state, nullptr, 0, out.data());
}

size_t GMimeFilterStreaming(const std::string& body, GMimeContentEncoding encoding) {
    GMimeFilter* filter = g_mime_filter_basic_new(encoding, FALSE);
    // The filter call takes a non-const buffer, so the constant body is copied first.
    std::vector<char> in(body.begin(), body.end());
    size_t total = 0;
    // The filter points this at a buffer of its own, which stays valid only until its next call
    // and must not be freed here. The length is set anew by each call, the completing one
    // included, so each value is added once.
    char* out = nullptr;
    size_t outLength = 0, outPrespace = 0;
    for (size_t at = 0; at < body.size(); at += kChunkSize) {
        g_mime_filter_filter(filter, in.data() + at, std::min(kChunkSize, body.size() - at), 0,
                             &out, &outLength, &outPrespace);
        total += outLength;
    }
    g_mime_filter_complete(filter, nullptr, 0, 0, &out, &outLength, &outPrespace);
    g_object_unref(filter);
    return total + outLength;
}

// Decodes in a single step and returns the bytes themselves, so DecodersAgree can compare
// contents. The string starts at the largest possible size, the flush writes behind what the step
// produced, and the final resize cuts off the unused rest.
std::string GMimeEncodingWhole(const std::string& body, GMimeContentEncoding encoding) {
    GMimeEncoding state;
    g_mime_encoding_init_decode(&state, encoding);
    std::string out(g_mime_encoding_outlen(&state, body.size()), '\0');
    size_t length = g_mime_encoding_step(&state, body.data(), body.size(), out.data());
    length += g_mime_encoding_flush(&state, nullptr, 0, out.data() + length);
    out.resize(length);
    return out;
}

// The rate refers to the encoded input, which is the same for both sides, and not to the decoded
// output.
void SetBytes(benchmark::State& state, const std::string& body) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// Defines one benchmark function and registers it under the same name. The expression is pasted
// into the loop and so evaluated in every iteration. The names matter: main puts them together
// again from codec, side and mode, and a renamed benchmark would silently lose its ratio line. The
// closing semicolon comes from the place of use.
#define DECODER_BENCHMARK(name, body, expression)                  \
    void name(benchmark::State& state) {                           \
        for (auto _ : state) benchmark::DoNotOptimize(expression); \
        SetBytes(state, body);                                     \
    }                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

DECODER_BENCHMARK(Base64_Ours_Whole, Base64Body(), mail::Base64Decode(Base64Body()).size());
DECODER_BENCHMARK(Base64_GMime_Whole, Base64Body(),
                  GMimeEncodingWhole(Base64Body(), GMIME_CONTENT_ENCODING_BASE64).size());
DECODER_BENCHMARK(Base64_Ours_Streaming, Base64Body(),
                  OursStreaming<mail::Base64StreamDecoder>(Base64Body()));
DECODER_BENCHMARK(Base64_GMime_Streaming, Base64Body(),
                  GMimeEncodingStreaming(Base64Body(), GMIME_CONTENT_ENCODING_BASE64));
DECODER_BENCHMARK(Base64_GMime_Filter, Base64Body(),
                  GMimeFilterStreaming(Base64Body(), GMIME_CONTENT_ENCODING_BASE64));
DECODER_BENCHMARK(QuotedPrintable_Ours_Whole, QuotedPrintableBody(),
                  mail::QuotedPrintableDecode(QuotedPrintableBody()).size());
DECODER_BENCHMARK(QuotedPrintable_GMime_Whole, QuotedPrintableBody(),
                  GMimeEncodingWhole(QuotedPrintableBody(),
                                     GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
DECODER_BENCHMARK(QuotedPrintable_Ours_Streaming, QuotedPrintableBody(),
                  OursStreaming<mail::QuotedPrintableStreamDecoder>(QuotedPrintableBody()));
DECODER_BENCHMARK(QuotedPrintable_GMime_Streaming, QuotedPrintableBody(),
                  GMimeEncodingStreaming(QuotedPrintableBody(),
                                         GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
DECODER_BENCHMARK(QuotedPrintable_GMime_Filter, QuotedPrintableBody(),
                  GMimeFilterStreaming(QuotedPrintableBody(),
                                       GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));

// Keeps the time per iteration of every run so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Aggregates such as mean or median are passed over. When a benchmark is repeated, the
            // last repetition replaces the earlier ones.
            if (run.run_type == Run::RT_Iteration) {
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        // The base class still prints the normal table; without this call the run would show only
        // the ratios.
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const std::string& ours, const std::string& theirs) const {
        const auto o = seconds_.find(ours);
        const auto t = seconds_.find(theirs);
        // A name is missing when a command-line filter left that benchmark out; the line is then
        // skipped. The last test keeps a zero time from being divided by.
        if (o == seconds_.end() || t == seconds_.end() || o->second <= 0) return;
        // Time of the peer over time of ours: 12 ms against 4 ms prints 3.00x. The stored values
        // are in the time unit of the benchmarks, milliseconds here, which cancels out as long as
        // both sides are registered with the same unit.
        std::printf("%-32s vs %-32s: ours %.2fx as fast%s\n", ours.c_str(), theirs.c_str(),
                    t->second / o->second, t->second >= o->second ? "" : "  (SLOWER)");
    }

private:
    std::map<std::string, double> seconds_;
};

// The decoders must agree on these bodies, or the comparison means nothing.
bool DecodersAgree() {
    bool agree = true;
    // All four checks run even after a mismatch, so one run names every decoder that differs.
    const auto check = [&](const char* what, bool same) {
        if (!same) std::printf("%s: our output differs from GMime's\n", what);
        agree = agree && same;
    };
    check("base64", mail::Base64Decode(Base64Body()) ==
                        GMimeEncodingWhole(Base64Body(), GMIME_CONTENT_ENCODING_BASE64));
    // The streaming functions return lengths, so this compares only the number of decoded bytes;
    // contents are compared in the whole-body checks.
    check("base64 streaming",
          OursStreaming<mail::Base64StreamDecoder>(Base64Body()) ==
              GMimeFilterStreaming(Base64Body(), GMIME_CONTENT_ENCODING_BASE64));
    check("quoted-printable",
          mail::QuotedPrintableDecode(QuotedPrintableBody()) ==
              GMimeEncodingWhole(QuotedPrintableBody(), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
    check("quoted-printable streaming",
          OursStreaming<mail::QuotedPrintableStreamDecoder>(QuotedPrintableBody()) ==
              GMimeFilterStreaming(QuotedPrintableBody(), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
    return agree;
}

}  // namespace

int main(int argc, char** argv) {
    g_mime_init();
    // Takes the flags it knows out of the argument list. Whatever is left is a mistyped or unknown
    // argument and ends the program before any body is built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("base64 body %zu bytes, quoted-printable body %zu bytes\n", Base64Body().size(),
                QuotedPrintableBody().size());
    // A mismatch does not stop the benchmarks; it is printed at once and turns the exit status
    // into 1 at the end.
    const bool same = DecodersAgree();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need the times collected during the run, so they come after it. Our streaming
    // decoder is compared twice, with the encoding steps and with the filter.
    for (const char* codec : {"Base64", "QuotedPrintable"}) {
        const std::string c = codec;
        reporter.PrintRatio(c + "_Ours_Whole", c + "_GMime_Whole");
        reporter.PrintRatio(c + "_Ours_Streaming", c + "_GMime_Streaming");
        reporter.PrintRatio(c + "_Ours_Streaming", c + "_GMime_Filter");
    }
    benchmark::Shutdown();
    g_mime_shutdown();
    return same ? 0 : 1;
}
