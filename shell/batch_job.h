#pragma once

// What a batch run works on: the listed messages and every option, copied when the run starts,
// so that later changes in the window reach the next run, not this one.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/settings/settings_record.h"
#include "mail/engine/engine.h"
#include "shell/output_naming.h"

namespace shell {

struct MailRunOptions {
    int32_t format = 0;      // eml_format as stored
    int32_t outputMode = 1;  // 1 one combined output, else one output per message
    bool includeImages = true;
    bool pageBreak = false;
    int32_t attachMode = 0;

    static MailRunOptions FromSettings(const app::SettingsRecord& record);
};

struct BatchJob {
    std::vector<std::filesystem::path> files;  // in list order
    Destination destination;
    bool keepFolderStructure = false;
    // The run names its outputs by mail.format, so that a name's extension and the converted
    // format always agree; naming.format is set from it at Start.
    NamingValues naming;
    MailRunOptions mail;

    // The job of the record's options over the listed files.
    static BatchJob FromSettings(const app::SettingsRecord& record,
                                 std::vector<std::filesystem::path> files, Destination destination,
                                 bool keepFolderStructure);

    bool combined() const { return mail.outputMode == 1; }
};

// 1 and 2 stay, anything else is 0 (PDF).
int32_t ClampFormat(int32_t format);

// The engine's options for one call of the run.
ConversionOptions EngineOptions(const MailRunOptions& mail, bool combined);

// The path as the status line shows it: whole up to 70 characters, else its last 70.
std::u16string ShortenedForStatus(const std::filesystem::path& path);

}  // namespace shell
