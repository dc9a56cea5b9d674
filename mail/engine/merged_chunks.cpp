/*
 * Collects the HTML of a combined document in a buffer and appends it to numbered chunk files,
 * while keeping the sizes and message lists that decide when a chunk is full. StartChunk has to
 * run before text is added, and a full chunk has to be flushed before the next StartChunk, which
 * overwrites the buffer.
 */
#include "mail/engine/merged_chunks.h"

#include <cstdio>
#include <system_error>

#include "mail/page/page_head.h"
#include "platform/files.h"

namespace mail {

// The head and style sheet every chunk starts with, up to and including "<body>".
static std::string CombinedDocumentHead(bool pageBreak);

std::string CombinedDocumentHead(bool pageBreak) {
    std::string head =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Combined emails</title>"
        "<style>";
    AppendPageStyles(head);
    head += pageBreak ? ".eml-letter{page-break-before:always;border-top:1px solid #ccc;"
                        "padding-top:16px;margin-top:16px;}"
                      : ".eml-letter{border-top:1px solid #ccc;padding-top:16px;margin-top:16px;}";
    head +=
        ".eml-letter:first-of-type{page-break-before:auto;border-top:none;padding-top:0;"
        "margin-top:0;}"
        ".eml-error{color:#a00;font-style:italic;}</style></head><body>";
    return head;
}

void StartChunk(MergedChunks& chunks) {
    char name[32];
    // The number is the count of chunks begun before this one, so the fourth file is
    // part_0003.html.
    std::snprintf(name, sizeof name, "part_%04u.html", static_cast<unsigned>(chunks.paths.size()));
    std::filesystem::path path = chunks.jobFolder / name;
    std::error_code ignored;
    // FlushChunk appends, so content left in an old file would end up ahead of the new head.
    std::filesystem::remove(path, ignored);
    chunks.paths.push_back(std::move(path));
    chunks.sizes.push_back(0);
    chunks.messageCounts.push_back(0);
    chunks.messageLists.emplace_back();
    chunks.buffer = CombinedDocumentHead(chunks.pageBreak);
    chunks.messagesInChunk = 0;
}

bool FlushChunk(MergedChunks& chunks) {
    if (chunks.buffer.empty() || chunks.paths.empty()) return true;
    chunks.totalBytes += chunks.buffer.size();
    chunks.sizes.back() += chunks.buffer.size();
    const bool written = platform::AppendToFile(chunks.paths.back(), chunks.buffer);
    // Emptied even after a failed write, so a false result means this text is gone.
    chunks.buffer.clear();
    return written;
}

// Counts flushed and buffered bytes together: 7 MiB in the file and 1 MiB in the buffer make a
// full chunk.
bool ChunkIsFull(const MergedChunks& chunks) {
    if (chunks.paths.empty()) return false;
    return chunks.messagesInChunk >= kChunkMessageLimit ||
           chunks.sizes.back() + chunks.buffer.size() >= kChunkByteLimit;
}

}  // namespace mail
