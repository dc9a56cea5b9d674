// Reads the file-list summaries of 10,000 .eml files on one thread, and parses the same file
// heads with GMime in the same run, and prints files per second for both.

#include <benchmark/benchmark.h>
#include <gmime/gmime.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/summaries/message_summary_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// Owns a folder of generated messages for as long as the object lives: the constructor writes the
// files and the destructor deletes them, so the paths it hands out are good only during that time.
class MessageFolder {
public:
    MessageFolder() {
        // The process id in the name keeps two runs at the same time from writing into, or
        // deleting, each other's folder.
        folder_ =
            fs::temp_directory_path() / ("postrel-bench-summary-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (int i = 0; i < kFiles; ++i) {
            fs::path path = folder_ / ("m" + std::to_string(i) + ".eml");
            std::ofstream out(path, std::ios::binary);
            // The headers exercise the costly cases: a folded Received line, two adjacent encoded
            // words whose separating space must be dropped, a quoted name with a comma in an
            // address list, and a Q-encoded subject in another charset. The 20,000-byte body makes
            // each file much larger than its headers.
            out << "Received: from mx" << i << ".example.net (mx.example.net [192.0.2.1])\r\n"
                << "\tby mail.example.org with ESMTPS id " << i << "\r\n"
                << "From: =?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <j" << i
                << "@example.de>\r\n"
                << "To: \"Doe, Jane\" <jane@example.com>, team@example.com\r\n"
                << "Subject: =?iso-8859-1?Q?R=E9union_de_l'=E9quipe?= number " << i << "\r\n"
                << "Date: Tue, 2 Mar 2021 09:05:07 -0500\r\n"
                << "Message-ID: <" << i << "@example.de>\r\n"
                << "MIME-Version: 1.0\r\n"
                << "Content-Type: multipart/mixed; boundary=\"b" << i << "\"\r\n\r\n"
                << "--b" << i << "\r\nContent-Type: text/plain\r\n\r\n"
                << std::string(20000, 'x') << "\r\n--b" << i << "--\r\n";
            paths_.push_back(path.string());
        }
    }
    ~MessageFolder() {
        // The overload with an error code is used so that a failed deletion does not throw out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    fs::path folder_;
    std::vector<std::string> paths_;
};

// The files are written on the first call and shared by both benchmarks; the static object removes
// them at normal program exit. Callers fetch the folder before their state loop, so writing the
// files is not timed.
const MessageFolder& Folder() {
    static MessageFolder folder;
    return folder;
}

void BM_ReadMessageSummary(benchmark::State& state) {
    const auto& paths = Folder().paths();
    for (auto _ : state) {
        for (const auto& path : paths) {
            // A new summary for every file keeps values from the previous one out, and its
            // construction is part of the measured cost.
            MessageSummary summary;
            benchmark::DoNotOptimize(ReadMessageSummary(path.c_str(), summary));
        }
    }
    // One iteration reads the whole folder, so items are files: 3 iterations count as 30,000, and
    // the items rate is files per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

// The peer: the same heads read the same way, parsed by GMime with its own header decoding.
void BM_GMimeParseOfHeads(benchmark::State& state) {
    // GMime has to be initialised before its objects are made. The library may call this function
    // several times while it settles on an iteration count; repeated initialisation only raises a
    // counter.
    g_mime_init();
    const auto& paths = Folder().paths();
    for (auto _ : state) {
        for (const auto& path : paths) {
            std::string head;
            mail::ReadHeadOfFile(path, head);
            GMimeStream* stream = g_mime_stream_mem_new_with_buffer(head.data(), head.size());
            GMimeParser* parser = g_mime_parser_new_with_stream(stream);
            GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
            if (message != nullptr) {
                // Fetching subject, date and first sender makes the peer deliver decoded fields
                // and not just a parsed structure. The address list belongs to the message, so it
                // is not released here and must not be used after the message is.
                benchmark::DoNotOptimize(g_mime_message_get_subject(message));
                benchmark::DoNotOptimize(g_mime_message_get_date(message));
                InternetAddressList* from = g_mime_message_get_from(message);
                if (from != nullptr && internet_address_list_length(from) > 0) {
                    benchmark::DoNotOptimize(
                        internet_address_get_name(internet_address_list_get_address(from, 0)));
                }
                g_object_unref(message);
            }
            // The parser and the stream each carry a reference from their constructor. Without
            // these two calls every iteration would leak 10,000 of both.
            g_object_unref(parser);
            g_object_unref(stream);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

// Each benchmark repeats the folder for at least two seconds, which evens out single slow reads.
BENCHMARK(BM_ReadMessageSummary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GMimeParseOfHeads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
