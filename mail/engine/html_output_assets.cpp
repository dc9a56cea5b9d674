#include "mail/engine/html_output_assets.h"

#include <vector>

#include "mail/attachments/attachment_links.h"
#include "platform/files.h"

namespace mail {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t pos = 0;
    for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    if (pos == 0) return;
    out.append(text, pos, std::string::npos);
    text.swap(out);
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
    const std::string folderLink = PercentEncode(folderName);
    for (const auto& name : names) {
        if (!platform::CopyFileOver(assetsFolder / name, folder / name)) {
            error = "Cannot copy inline image.";
            return false;
        }
        // The page writes every asset reference as a double-quoted attribute value.
        ReplaceAll(page, "\"assets/" + name + "\"",
                   "\"" + folderLink + "/" + PercentEncode(name) + "\"");
    }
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
