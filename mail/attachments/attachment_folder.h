#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "mail/attachments/staging_context.h"

namespace mail {

// A free name for a folder beside the output file: the output's name without its last extension
// (a leading dot is no extension) and the suffix, or with " (2)" up to " (9999)" when that
// exists; cut to 255 bytes on a code-point boundary, suffix included. Nothing of the name may
// exist, not even a dangling link. Sets outputDir (the output's folder) and folderName.
bool ChooseFolderBesideOutput(const std::filesystem::path& outputPath, std::string_view suffix,
                              std::filesystem::path& outputDir, std::string& folderName);

// Names the attachments folder beside the output file: the output's name without its last
// extension (a leading dot is no extension) and "_attachments", or with " (2)" up to " (9999)"
// when that exists; the name is cut to 255 bytes on a code-point boundary, suffix included.
// Sets outputDir, folderName and folderPath; true when a free name was found. The folder is
// created only by the commit.
bool ChooseAttachmentFolder(StagingContext& context);

// True when attachmentRoot and outputDir lie on one file system.
bool IsSameVolume(const StagingContext& context);

// Creates the folder; true when it is a folder afterwards, one that was there already included,
// but never a link to one or a file, which would take the files elsewhere.
bool CreateRealFolder(const std::filesystem::path& folder);

// Creates folderPath; true when it is a folder (not a link to one) afterwards.
bool CreateAttachmentFolder(const StagingContext& context);

// Moves a temporary file to folderPath + "/" + relativeName, never over an existing file, also
// across file systems.
bool MoveIntoAttachmentFolder(const StagingContext& context, const std::filesystem::path& tempPath,
                              std::string_view relativeName);

}  // namespace mail
