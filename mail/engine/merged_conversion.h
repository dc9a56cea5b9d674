#pragma once

#include <filesystem>

#include "mail/engine/engine.h"

namespace mail {

// Converts the batch into the one output file: every non-null path becomes a section of a
// combined document (an error section when the message cannot be read or rendered), which is
// written out as HTML, as text, or rendered chunk by chunk into one PDF with the attachments of
// all messages. True when the output file was written; the thread's engine error text holds the
// reason of a failure, or after a PDF that lost messages the partial-result text.
bool ConvertMerged(const char* const* paths, int count, const std::filesystem::path& output,
                   const ConversionOptions& options, const char* rendererPath);

}  // namespace mail
