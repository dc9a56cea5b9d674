#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "mail/engine/conversion_setup.h"

namespace mail {

// Turns a finished HTML page into the output the options ask for: a copy of the page (HTML), its
// text (plain text) or a PDF rendered by the renderer. True when the output file was written;
// false with the reason in error.
bool WriteOutput(const std::filesystem::path& html, const std::filesystem::path& output,
                 OutputFormat format, const std::filesystem::path& renderer, std::string& error);

// Writes the text of the HTML page (PageText) into output.
bool ExportText(const std::filesystem::path& html, const std::filesystem::path& output,
                std::string& error);

// Writes the text of the HTML (PageText) into output.
bool ExportTextOf(std::string_view html, const std::filesystem::path& output, std::string& error);

}  // namespace mail
