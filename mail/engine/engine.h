#pragma once

// The mail engine's public entries. Callers (the main window, tests, outside checks) use nothing
// else of the engine. Paths and texts are UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mail/summaries/summary_record.h"

// The conversion options record, fields in this order.
struct ConversionOptions {
    uint32_t format = 0;          // 0 PDF, 1 HTML, 2 plain text
    uint32_t attachmentMode = 0;  // 0 embed, 1 save to a folder and link, 2 names only
    int32_t outputMode = 0;       // 1 merged into one output
    bool includeImages = true;
    bool pageBreak = false;
    void (*progress)(void* user, int step, int total) = nullptr;
    void* progressUser = nullptr;
};

// Converts one message file into output as the options say: PDF, HTML or plain text, with its
// attachments embedded, saved to a folder beside the output and linked, or listed by name. A
// message the MIME reader refuses is converted through the recovered-message page. rendererPath
// may be null or empty: the renderer is then looked for. False with the reason in
// GetLastEngineError.
bool ConvertMessageFile(const char* input, const char* output, const ConversionOptions& options,
                        const char* rendererPath);

// Converts a batch: with outputMode 1 all messages into the one output file target, otherwise
// each message into the folder target, named after its input. Per file, the first failure ends
// the batch.
bool ConvertBatch(const char* const* paths, int count, const char* target,
                  const ConversionOptions& options, const char* rendererPath);

// Builds the sanitised preview page of a message file in a new work folder and writes the page
// and folder paths, zero-terminated, into the buffers. False, with nothing left behind, when the
// page cannot be built or a path does not fit its buffer. The folder stays until
// CleanupWorkFolder removes it.
bool PreviewMessage(const char* input, char* pagePath, size_t pageCapacity, char* folderPath,
                    size_t folderCapacity);

// The reason of the last failed ConvertMessageFile or ConvertBatch on the calling thread (UTF-8);
// valid until the next engine call on that thread.
const char* GetLastEngineError();

// Removes a folder the engine made (a preview's job folder). Null, empty, and any path outside
// this user's engine work tree are ignored.
void CleanupWorkFolder(const char* folder);

// Receives every engine diagnostic: the tag "mailvane" and one line of UTF-8 text.
using EngineLogSink = void (*)(const char* tag, const char* text);
// Replaces the sink; null drops the lines.
void SetEngineLogSink(EngineLogSink sink);

// The facts the file list shows for one message file: subject, sender and date (the summary
// readers' own record).
using MessageSummary = mail::SummaryRecord;

// Reads the subject, sender and date of an .eml or Outlook .msg file for the file list, from the
// head of the file only. False (and a reset record) when no facts were found.
bool ReadMessageSummary(const char* path, MessageSummary& summary);

// Untrusted HTML (a fragment or a whole page) as safe HTML for display: scripts, frames,
// embedded objects and document-level tags go, kept tags are written again with filtered
// attributes, and every image points to the blank image. Never fails.
std::string SanitizeHtmlFragment(std::string_view html);
