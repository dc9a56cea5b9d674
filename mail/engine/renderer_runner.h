#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mail {

// What is known of one renderer run; reset at the start of every run and filled also when the
// run fails, so that callers can log it.
struct RendererRunResult {
    uint32_t exitCode = 0;  // 1 after a time-out; 0 when a usable PDF came despite an error
    bool timedOut = false;
    std::string output;        // the first 4096 bytes of the renderer's error stream
    uint64_t outputBytes = 0;  // all bytes it wrote there
    uint32_t elapsedMs = 0;
};

// The time limit for rendering the page of one message.
inline constexpr uint32_t kPageRenderTimeLimitSeconds = 120;

// The renderer: MAILVANE_WKHTMLTOPDF when it is set and not empty, else a wkhtmltopdf shipped
// beside the program, else one on PATH. Empty when none is found, and also when the variable
// names nothing that exists (nothing else is tried then; error, when not null, says so).
std::filesystem::path LocateRenderer(std::string* error = nullptr);

// The error text of a MAILVANE_WKHTMLTOPDF that names nothing that exists.
std::string MissingRendererSettingError(const std::string& value);

// Renders the HTML inputs, in order, into one PDF. True when a usable PDF was produced; false
// with a fixed English error text otherwise; a file that is no PDF qpdf can open never counts.
// Local files are readable to the renderer only from the folder of the first input, JavaScript
// stays off, and the network is out of its reach (its proxy refuses every request).
bool RunRenderer(const std::filesystem::path& renderer,
                 const std::vector<std::filesystem::path>& inputs,
                 const std::filesystem::path& output, uint32_t timeLimitSeconds,
                 RendererRunResult& result, std::string& error);

// RunRenderer with a single input.
bool RenderHtmlToPdf(const std::filesystem::path& renderer, const std::filesystem::path& input,
                     const std::filesystem::path& output, uint32_t timeLimitSeconds,
                     RendererRunResult& result, std::string& error);

}  // namespace mail
