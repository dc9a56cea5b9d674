#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// Every message of a combined document opens with exactly this text; splitting a chunk relies
// on it.
inline constexpr std::string_view kSectionStart = "<section class=\"eml-letter\">";
inline constexpr std::string_view kSectionEnd = "</section>";
inline constexpr std::string_view kDocumentEnd = "</body></html>";

// A PDF chunk is closed before the message that would exceed either limit; its size counts the
// inline image bytes of its messages, which the renderer has to load as well.
inline constexpr int32_t kChunkMessageLimit = 200;
inline constexpr uint64_t kChunkByteLimit = uint64_t{8} << 20;
// The buffer goes to the chunk file once it holds this much after a message.
inline constexpr uint64_t kChunkFlushBytes = uint64_t{2} << 20;

// The combined document of a merged conversion, written to chunk files "part_NNNN.html" in the
// job folder as it grows. The lists hold one entry per chunk, in order of creation.
struct MergedChunks {
    std::filesystem::path jobFolder;
    bool pageBreak = false;
    std::vector<std::filesystem::path> paths;
    // Bytes written to each chunk file plus the inline image bytes of its messages.
    std::vector<uint64_t> sizes;
    std::vector<int32_t> messageCounts;
    // The batch positions of each chunk's messages, in order.
    std::vector<std::vector<int32_t>> messageLists;
    // The part of the current chunk not yet appended to its file.
    std::string buffer;
    int32_t messagesInChunk = 0;
    // All bytes written to all chunk files plus all inline image bytes.
    uint64_t totalBytes = 0;
};

// Begins the next chunk file (an old file of its name is deleted) and puts the head in the
// buffer.
void StartChunk(MergedChunks& chunks);

// Appends the buffer to the current chunk file and empties it. False when not every byte was
// written; true with an empty buffer or before the first chunk.
bool FlushChunk(MergedChunks& chunks);

// True when a PDF chunk is full and the next message belongs in a new one.
bool ChunkIsFull(const MergedChunks& chunks);

}  // namespace mail
