#pragma once

// Where the outputs of a batch run go: the output of each message in per-file mode, the one
// combined output, whether an output exists already, and a free name for an output that is to be
// renamed.
//
// Rules that keep outputs where the user asked for them: the prefix, the suffix and the combined
// name are each one file-name component (no "/", not "." or "..", at most 255 bytes); every
// output stays inside its destination folder; the letter-case option changes the file name only,
// never a folder; any directory entry, even one that cannot be read, counts as existing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/settings_record.h"

namespace shell {

// The naming values of the settings record.
struct NamingValues {
    int32_t format = 0;  // 0 PDF, 1 HTML, 2 plain text; other values name PDF files
    std::u16string mergedName;
    int32_t letterCase = 0;  // 0 keep, 1 lower, 2 upper
    bool usePrefix = false;
    std::u16string prefix;
    bool useSuffix = false;
    std::u16string suffix;

    static NamingValues FromSettings(const app::SettingsRecord& record);
};

// The destination of a run: a folder, or the folder of each source message.
struct Destination {
    bool nextToSource = false;
    std::filesystem::path folder;  // when not next to the source

    // The destination box's text: the next-to-source entry when it equals overwriteDirText.
    static Destination FromText(std::u16string_view text, std::u16string_view overwriteDirText);
};

// A formed output path, or the reason why none could be formed.
struct OutputTarget {
    std::filesystem::path path;  // empty when none could be formed
    std::string problem;         // English, for the log and the error box; empty on success

    bool ok() const { return !path.empty(); }
};

// ".pdf", ".html" or ".txt".
std::string_view FormatExtension(int32_t format);

// True when the text can stand as one file-name component or a part of one.
bool IsSingleNameComponent(std::string_view name);

// The output of one message: the destination folder (with keepFolderStructure the input's own
// folder below it), then prefix, the input's name, suffix and the format's extension. The folder
// is not created here.
OutputTarget OutputPathFor(const std::filesystem::path& input, const Destination& destination,
                           bool keepFolderStructure, const NamingValues& naming);

// The one combined output: the destination folder (next to the source: the first listed
// message's folder) and the combined name with the format's extension. An empty path with no
// problem means there is no destination folder.
OutputTarget CombinedOutputPath(const Destination& destination,
                                const std::vector<std::filesystem::path>& listed,
                                const NamingValues& naming);

// True when anything stands at the path (a file, a folder, a link, an entry that cannot be
// examined).
bool OutputFileExists(const std::filesystem::path& path);

// The first of name_new(1).ext, name_new(2).ext, ... that does not exist; empty when none fits a
// file name.
std::filesystem::path UniqueOutputName(const std::filesystem::path& path);

// Creates the folder and its missing parents; true when it is a folder afterwards.
bool CreateFolderPath(const std::filesystem::path& folder);

}  // namespace shell
