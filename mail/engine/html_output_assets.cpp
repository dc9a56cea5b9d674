/*
 * Writes an HTML page to its output path together with the inline images it shows, which go into a
 * new folder beside it. The page is scanned for asset references, the files found are placed in
 * the folder, and only then are the references rewritten and the page written. Images come either
 * from an assets folder on disk or from memory (HeldAssets); a null held pointer selects the disk.
 * A failure on the way removes the folder again, so an output page is not left without its images
 * or the reverse.
 */
#include "mail/engine/html_output_assets.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>

#include "mail/attachments/attachment_folder.h"
#include "mail/attachments/attachment_links.h"
#include "mail/engine/work_folders.h"
#include "platform/file_moves.h"
#include "platform/files.h"
#include "platform/replacement_file.h"

namespace mail {
namespace {

// Points every reference "assets/<name>" of a copied asset at its copy, in one pass over the page.
// The page writes each asset reference as a double-quoted attribute value.
void PointAssetReferencesAt(std::string& page, const std::unordered_set<std::string>& names,
                            const std::string& folderLink) {
    constexpr std::string_view kPrefix = "\"assets/";
    // The page is rebuilt in out from stretches of the old text, with copied marking where the
    // next unwritten stretch begins. For an image tag whose quote before assets/a.png is at 9, the
    // name runs from 17 to the closing quote at 22: positions 0 to 9 are appended, then the new
    // link, and copied becomes 22.
    std::string out;
    size_t copied = 0;
    for (size_t hit = page.find(kPrefix); hit != std::string::npos;
         hit = page.find(kPrefix, hit + 1)) {
        const size_t nameStart = hit + kPrefix.size();
        const size_t close = page.find('"', nameStart);
        if (close == std::string::npos) break;
        const std::string name = page.substr(nameStart, close - nameStart);
        // A reference to something that was not placed stays as it is; its text goes out with the
        // next stretch.
        if (names.count(name) == 0) continue;
        if (out.empty()) out.reserve(page.size() + page.size() / 8);
        out.append(page, copied, hit + 1 - copied);
        out += folderLink;
        out += '/';
        out += PercentEncode(name);
        // The closing quote itself is not yet written; it opens the next stretch.
        copied = close;
        hit = close;
    }
    // A replaced reference leaves copied above 0, so 0 means nothing changed and the page can stay
    // untouched.
    if (copied == 0) return;
    out.append(page, copied, std::string::npos);
    page.swap(out);
}

// The assets the page refers to as "assets/<name>" that lie in the assets folder (or among the
// held ones, when held is set). Assets the page does not show (inline parts of other types) are
// attachments, saved as such.
std::unordered_set<std::string> ReferencedAssets(const std::string& page,
                                                 const std::filesystem::path& assetsFolder,
                                                 const HeldAssets* held) {
    constexpr std::string_view kPrefix = "\"assets/";
    std::unordered_set<std::string> names;
    for (size_t hit = page.find(kPrefix); hit != std::string::npos;
         hit = page.find(kPrefix, hit + 1)) {
        const size_t nameStart = hit + kPrefix.size();
        const size_t close = page.find('"', nameStart);
        if (close == std::string::npos) break;
        std::string name = page.substr(nameStart, close - nameStart);
        // The name is joined to a folder path below, so one with a slash, or a dot name, could
        // lead outside that folder.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
            continue;
        }
        // An image shown several times is looked up and placed once.
        if (names.count(name) != 0) continue;
        if (held != nullptr ? held->count(name) != 0
                            : platform::RegularFileSize(assetsFolder / name).has_value()) {
            names.insert(std::move(name));
        }
    }
    return names;
}

bool PlaceInlineImages(std::string& page, const std::filesystem::path& assetsFolder,
                       const HeldAssets* held, const std::filesystem::path& output,
                       std::filesystem::path& folder, std::string& error) {
    // Cleared first, so that an empty folder on return tells the caller there is nothing to
    // remove, both when the page shows no images and after a failure.
    folder.clear();
    const std::unordered_set<std::string> names = ReferencedAssets(page, assetsFolder, held);
    if (names.empty()) return true;

    std::filesystem::path outputDir;
    std::string folderName;
    // mkdir fails when the name already exists, so past this point the folder is one made here,
    // and removing its whole tree on failure cannot take older files with it.
    if (!ChooseFolderBesideOutput(output, "_files", outputDir, folderName) ||
        ::mkdir((outputDir / folderName).c_str(), 0777) != 0) {
        error = "Cannot create the folder for inline images.";
        return false;
    }
    folder = outputDir / folderName;
    for (const auto& name : names) {
        // The assets folder is thrown away after: its files are moved where that can be done.
        const bool placed = held != nullptr
                                ? platform::WriteFileExclusive(folder / name, held->at(name))
                                : platform::PlaceFileNoReplace(assetsFolder / name, folder / name);
        if (!placed) {
            // Assets already moved are deleted with the folder, so after a failure the assets
            // folder may no longer be complete enough for a second try.
            error = "Cannot copy inline image.";
            RemoveFolderTree(folder);
            folder.clear();
            return false;
        }
    }
    // The page changes only after the last file is in place; on failure the caller's text is as it
    // was.
    PointAssetReferencesAt(page, names, PercentEncode(folderName));
    return true;
}

bool WritePageAndImages(std::string text, const std::filesystem::path& assetsFolder,
                        const HeldAssets* held, const std::filesystem::path& output,
                        std::string& error) {
    std::filesystem::path folder;
    // Images come first because this step also rewrites the text that is written next.
    if (!PlaceInlineImages(text, assetsFolder, held, output, folder, error)) return false;
    if (!platform::WriteFileReplacing(output, text)) {
        error = "Cannot write HTML output.";
        if (!folder.empty()) RemoveFolderTree(folder);
        return false;
    }
    return true;
}

}  // namespace

bool CopyInlineImagesBesideOutput(std::string& page, const std::filesystem::path& assetsFolder,
                                  const std::filesystem::path& output,
                                  std::filesystem::path& folder, std::string& error) {
    // The folder is handed back so that the caller can remove it if a later step of its own fails.
    return PlaceInlineImages(page, assetsFolder, nullptr, output, folder, error);
}

bool WriteHtmlOutput(const std::filesystem::path& page, const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& output, std::string& error) {
    std::string text;
    if (!platform::ReadWholeFile(page, text)) {
        error = "Cannot write HTML output.";
        return false;
    }
    return WriteHtmlPage(std::move(text), assetsFolder, output, error);
}

bool WriteHtmlPage(std::string text, const std::filesystem::path& assetsFolder,
                   const std::filesystem::path& output, std::string& error) {
    return WritePageAndImages(std::move(text), assetsFolder, nullptr, output, error);
}

bool WriteHtmlPage(std::string text, const HeldAssets& assets, const std::filesystem::path& output,
                   std::string& error) {
    // The empty assets path is not used: with held images set, both the lookup and the placing
    // read from memory.
    return WritePageAndImages(std::move(text), {}, &assets, output, error);
}

}  // namespace mail
