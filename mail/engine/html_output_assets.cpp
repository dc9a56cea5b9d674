#include "mail/engine/html_output_assets.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "mail/attachments/attachment_links.h"
#include "platform/files.h"

namespace mail {
namespace {

// Points every reference "assets/<name>" of a copied asset at its copy, in one pass over the page.
// The page writes each asset reference as a double-quoted attribute value.
void PointAssetReferencesAt(std::string& page, const std::unordered_set<std::string>& names,
                            const std::string& folderLink) {
    constexpr std::string_view kPrefix = "\"assets/";
    std::string out;
    size_t copied = 0;
    for (size_t hit = page.find(kPrefix); hit != std::string::npos;
         hit = page.find(kPrefix, hit + 1)) {
        const size_t nameStart = hit + kPrefix.size();
        const size_t close = page.find('"', nameStart);
        if (close == std::string::npos) break;
        const std::string name = page.substr(nameStart, close - nameStart);
        if (names.count(name) == 0) continue;
        if (out.empty()) out.reserve(page.size() + page.size() / 8);
        out.append(page, copied, hit + 1 - copied);
        out += folderLink;
        out += '/';
        out += PercentEncode(name);
        copied = close;
        hit = close;
    }
    if (copied == 0) return;
    out.append(page, copied, std::string::npos);
    page.swap(out);
}

}  // namespace

bool CopyInlineImagesBesideOutput(std::string& page, const std::filesystem::path& assetsFolder,
                                  const std::filesystem::path& output, std::string& error) {
    std::vector<std::string> names;
    std::error_code listError;
    for (std::filesystem::directory_iterator it(assetsFolder, listError), end;
         !listError && it != end; it.increment(listError)) {
        if (it->is_regular_file(listError)) names.push_back(it->path().filename().string());
    }
    if (names.empty()) return true;

    const std::string folderName = output.stem().string() + "_files";
    const std::filesystem::path folder = output.parent_path() / folderName;
    if (!platform::EnsureFolder(folder)) {
        error = "Cannot create the folder for inline images.";
        return false;
    }
    for (const auto& name : names) {
        if (!platform::CopyFileOver(assetsFolder / name, folder / name)) {
            error = "Cannot copy inline image.";
            return false;
        }
    }
    PointAssetReferencesAt(page, std::unordered_set<std::string>(names.begin(), names.end()),
                           PercentEncode(folderName));
    return true;
}

bool WriteHtmlOutput(const std::filesystem::path& page, const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& output, std::string& error) {
    std::string text;
    if (!platform::ReadWholeFile(page, text)) {
        error = "Cannot write HTML output.";
        return false;
    }
    if (!CopyInlineImagesBesideOutput(text, assetsFolder, output, error)) return false;
    if (!platform::WriteWholeFile(output, text)) {
        error = "Cannot write HTML output.";
        return false;
    }
    return true;
}

}  // namespace mail
