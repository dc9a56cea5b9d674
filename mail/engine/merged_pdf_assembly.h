#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/attachments/staging_context.h"
#include "mail/engine/conversion_setup.h"
#include "mail/engine/deferred_release.h"
#include "mail/engine/engine.h"
#include "mail/engine/merged_chunks.h"
#include "mail/engine/render_ahead.h"
#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

// Renders the finished chunk files of a merged conversion (split and retry included) and joins
// the parts into the combined PDF at output, with the batch's attachments embedded or linked
// when any of them was staged; the attachments of lost messages are left out and not
// committed. pathCount is the number of paths of the batch. renderAhead, when not null, may hold
// the render of the first chunk started while the others were built; release, when not null, is
// given the merge's documents to free. False with the reason in error. True also when some
// messages were lost: error then holds the partial-result text.
bool AssembleMergedPdf(const MergedChunks& chunks, int32_t pathCount,
                       const std::filesystem::path& output, const ConversionOptions& options,
                       const ConversionSetup& setup, const char* rendererPath, LinkContext& links,
                       StagingContext& staging, RenderAhead* renderAhead, DeferredRelease* release,
                       std::string& error);

}  // namespace mail
