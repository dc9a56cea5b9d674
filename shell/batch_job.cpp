/*
 * Builds the job of a run from a settings record, turns its mail options into those the engine
 * takes, and shortens paths for display. Stored numbers are copied into the job unchanged; they
 * are brought into range only when the engine's options are made.
 */
#include "shell/batch_job.h"

#include <utility>

#include "platform/settings_store_utf16.h"

namespace shell {
namespace {

constexpr size_t kStatusPathCharacters = 70;

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

MailRunOptions MailRunOptions::FromSettings(const app::SettingsRecord& record) {
    MailRunOptions mail;
    mail.format = record.eml_format;
    mail.outputMode = record.eml_output_mode;
    mail.includeImages = record.eml_include_images;
    mail.pageBreak = record.mail_page_break;
    mail.attachMode = record.mail_attach_mode;
    return mail;
}

BatchJob BatchJob::FromSettings(const app::SettingsRecord& record,
                                std::vector<std::filesystem::path> files, Destination destination,
                                bool keepFolderStructure) {
    BatchJob job;
    job.files = std::move(files);
    job.destination = std::move(destination);
    job.keepFolderStructure = keepFolderStructure;
    job.naming = NamingValues::FromSettings(record);
    job.mail = MailRunOptions::FromSettings(record);
    return job;
}

int32_t ClampFormat(int32_t format) { return format == 1 || format == 2 ? format : 0; }

ConversionOptions EngineOptions(const MailRunOptions& mail, bool combined) {
    ConversionOptions options;
    options.format = static_cast<uint32_t>(ClampFormat(mail.format));
    // Modes 0 to 2 pass, anything else becomes 0. The test comes before the cast, which would turn
    // -1 into a huge unsigned number.
    options.attachmentMode =
        mail.attachMode >= 0 && mail.attachMode < 3 ? static_cast<uint32_t>(mail.attachMode) : 0;
    // Follows the caller's argument, not mail.outputMode, so that the option matches the engine
    // call being made.
    options.outputMode = combined ? 1 : 0;
    options.includeImages = mail.includeImages;
    options.pageBreak = mail.pageBreak;
    options.progress = nullptr;
    options.progressUser = nullptr;
    return options;
}

std::u16string ShortenedForStatus(const std::filesystem::path& path) {
    const std::u16string text = platform::settings_text::Utf8ToUtf16Lenient(path.native());
    // Count characters, not UTF-16 units, and never start inside a pair.
    size_t characters = 0;
    size_t start = text.size();
    while (start > 0 && characters < kStatusPathCharacters) {
        --start;
        // Steps over both halves of a pair for one count: 72 units with one pair among the last 70
        // characters are cut at index 1, keeping 71 units.
        if (IsLowSurrogate(text[start]) && start > 0 && !IsLowSurrogate(text[start - 1])) --start;
        ++characters;
    }
    return text.substr(start);
}

}  // namespace shell
