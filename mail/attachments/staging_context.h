#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mail/attachments/attachment_link_entry.h"
#include "mail/attachments/attachment_name_registry.h"

namespace mail {

// Where one listed attachment of one message was staged, and where it goes.
struct StagedAttachmentRecord {
    // The staging driver has processed this slot; it is never staged again.
    bool resolved = false;
    // A StagingStatus: 0 not staged, 1 staged, 2 failed.
    int32_t status = 0;
    // The temporary file in the job folder that holds the decoded attachment.
    std::filesystem::path tempPath;
    // Bytes in the temporary file; -1 when unknown.
    int64_t size = -1;
    // Bound for the attachments folder (false: for embedding).
    bool inFolder = false;
    // Relative link to the file in the attachments folder; empty unless inFolder.
    std::string link;
    // The file's name in the attachments folder (in its message's subfolder with per-message
    // folders); empty unless inFolder.
    std::u16string folderFileName;
};

// The staging state of one conversion, owned by its driver.
struct StagingContext {
    // The folder of the temporary files, "<message>_<attachment>.part" (the job folder).
    std::filesystem::path attachmentRoot;
    // Every staged attachment goes to the folder: attachment mode 1, or HTML output.
    bool alwaysToFolder = false;
    // One subfolder per message in the attachments folder (merged output).
    bool perMessageFolders = false;
    // The output file (the merged output in merged mode).
    std::filesystem::path outputPath;
    // The folder that holds the output file, set with the attachments folder's name.
    std::filesystem::path outputDir;
    // Bare name of the attachments folder as it stands on disk; empty until chosen.
    std::string folderName;
    std::filesystem::path folderPath;
    // Names handed out in the flat attachments folder.
    AttachmentNameRegistry usedNames;
    bool folderReady = false;
    bool volumeChecked = false;
    // The job folder and the output folder lie on one file system.
    bool sameVolume = false;
    // Bytes of the folder-bound attachments admitted so far, counted when not on one volume.
    uint64_t stagedBytes = 0;
    // Attachments larger than this go to the folder instead of being embedded.
    int64_t embeddingLimit = kDefaultEmbeddingLimit;
    // Free space to assume instead of asking the file system (a setting).
    std::optional<uint64_t> freeSpaceBytes;
    // Test hook: the staged file of this attachment number (from 1) vanishes; 0 when off.
    int32_t dropStaged = 0;
    // Per message number, per attachment number.
    std::vector<std::vector<StagedAttachmentRecord>> grid;
    // Names handed out per message subfolder.
    std::vector<AttachmentNameRegistry> messageNames;
    // Files the commit moved, and folder-bound files it could not move.
    int32_t moved = 0;
    int32_t moveFailed = 0;
};

}  // namespace mail
