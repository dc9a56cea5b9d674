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

// The renderer: MAILVANE_WKHTMLTOPDF when it names something that exists, else a wkhtmltopdf
// shipped beside the program, else one on PATH. Empty when none is found.
std::filesystem::path LocateRenderer();

// Renders the HTML inputs, in order, into one PDF. True when a usable PDF was produced; false
// with a fixed English error text otherwise. Local files are readable to the renderer only from
// the folder of the first input, and JavaScript stays off.
bool RunRenderer(const std::filesystem::path& renderer,
                 const std::vector<std::filesystem::path>& inputs,
                 const std::filesystem::path& output, uint32_t timeLimitSeconds,
                 RendererRunResult& result, std::string& error);

// RunRenderer with a single input.
bool RenderHtmlToPdf(const std::filesystem::path& renderer, const std::filesystem::path& input,
                     const std::filesystem::path& output, uint32_t timeLimitSeconds,
                     RendererRunResult& result, std::string& error);

}  // namespace mail
