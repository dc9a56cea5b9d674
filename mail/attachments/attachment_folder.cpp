/*
 * Finds an unused folder name next to an output file, creates that folder and moves finished
 * attachments into it. The staging context carries the result between the steps: choosing fills in
 * its folder and paths, and creating, moving and the volume check read them, so choosing comes
 * first. Choosing only looks at the disk and reserves nothing.
 */
#include "mail/attachments/attachment_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "mail/attachments/name_limits.h"
#include "platform/disk_space.h"
#include "platform/file_moves.h"

namespace mail {
namespace {

constexpr int kMaxFolderNumber = 9999;

// The longest prefix of the bytes within the budget that does not end inside a UTF-8 sequence.
std::string_view CutToBytes(std::string_view text, size_t budget) {
    // text[cut] is the first byte left out. While it is a continuation byte, the cut would split a
    // character and moves back: "a" followed by the two bytes of "ü" with a budget of 2 gives "a".
    if (text.size() <= budget) return text;
    size_t cut = budget;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

// Nothing of that name exists (a missing output folder included).
bool IsFreeName(const std::filesystem::path& path) {
    // A link counts as taken even when its target is missing, because lstat looks at the link
    // itself. Other errors, such as denied access, also count as not free.
    struct stat info;
    return ::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

bool ChooseFolderBesideOutput(const std::filesystem::path& outputPath, std::string_view suffix,
                              std::filesystem::path& outputDir, std::string& folderName) {
    if (outputPath.empty()) return false;
    std::error_code error;
    // A bare file name gets the current directory here, so there is a folder to search in.
    const std::filesystem::path full = std::filesystem::absolute(outputPath, error);
    if (error) return false;
    const std::string& text = full.native();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash + 1 == text.size()) return false;
    // For a file directly under the root the text before the slash is empty, so the root is named
    // explicitly.
    const std::filesystem::path dir = slash == 0 ? "/" : text.substr(0, slash);

    std::string_view base = std::string_view(text).substr(slash + 1);
    const size_t dot = base.rfind('.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar". A name whose only dot comes first,
    // like ".mail", is kept whole.
    if (dot != std::string_view::npos && dot != 0) base = base.substr(0, dot);

    for (int n = 1; n <= kMaxFolderNumber; ++n) {
        std::string ending(suffix);
        if (n > 1) ending += " (" + std::to_string(n) + ")";
        // Only the base is shortened, so suffix and number survive in a long name; the ending must
        // itself fit the limit, as the subtraction is unsigned. "report.pdf" with "_attachments"
        // gives "report_attachments", then "report_attachments (2)".
        const std::string candidate =
            std::string(CutToBytes(base, kMaxNameBytes - ending.size())) + ending;
        if (IsFreeName(dir / candidate)) {
            outputDir = dir;
            folderName = candidate;
            return true;
        }
    }
    return false;
}

bool ChooseAttachmentFolder(StagingContext& context) {
    // A name chosen earlier is kept, so repeated calls stay with one folder even after it exists
    // on disk.
    if (!context.folderName.empty()) return true;
    if (!ChooseFolderBesideOutput(context.outputPath, "_attachments", context.outputDir,
                                  context.folderName)) {
        return false;
    }
    context.folderPath = context.outputDir / context.folderName;
    return true;
}

bool IsSameVolume(const StagingContext& context) {
    // Tests the parent folder, because the attachment folder itself may not have been created yet.
    return platform::OnSameFileSystem(context.attachmentRoot, context.outputDir);
}

bool CreateRealFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info;
    // An existing folder is accepted, but a link to a folder is not, since lstat does not follow
    // it.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateAttachmentFolder(const StagingContext& context) {
    return CreateRealFolder(context.folderPath);
}

bool MoveIntoAttachmentFolder(const StagingContext& context, const std::filesystem::path& tempPath,
                              std::string_view relativeName) {
    // An empty folder path would turn the target below into a file at the root.
    if (context.folderPath.empty() || relativeName.empty()) return false;
    // Joined as text: a relative name is never taken for an absolute path.
    const std::filesystem::path target =
        context.folderPath.native() + "/" + std::string(relativeName);
    return platform::MoveFileNoReplace(tempPath, target);
}

}  // namespace mail
