#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "mail/engine/renderer_runner.h"

namespace mail {

// Renders the first chunk file of a merged PDF on a thread of its own while the later chunks are
// still being built; the render of that chunk then takes the outcome instead of running the
// renderer itself. Nothing is logged from the thread.
class RenderAhead {
public:
    RenderAhead() = default;
    // Waits for a render still running, so that the job folder outlives it.
    ~RenderAhead();
    RenderAhead(const RenderAhead&) = delete;
    RenderAhead& operator=(const RenderAhead&) = delete;

    // Starts rendering input into output unless a render is pending. Without a thread nothing
    // starts.
    void Start(const std::filesystem::path& renderer, const std::filesystem::path& input,
               const std::filesystem::path& output, uint32_t timeLimitSeconds);

    // Waits for the render started with exactly these arguments and hands over what
    // RenderHtmlToPdf gave: its return value in rendered, its result and error text. False,
    // with nothing handed over, when no such render ran to its end; once only.
    bool Take(const std::filesystem::path& renderer, const std::filesystem::path& input,
              const std::filesystem::path& output, uint32_t timeLimitSeconds,
              RendererRunResult& result, std::string& error, bool& rendered);

private:
    void Wait();

    std::filesystem::path renderer_;
    std::filesystem::path input_;
    std::filesystem::path output_;
    uint32_t timeLimitSeconds_ = 0;
    RendererRunResult result_;
    std::string error_;
    bool rendered_ = false;
    // Set by the thread when the render ran to its end without throwing.
    bool finished_ = false;
    bool started_ = false;
    std::thread worker_;
};

}  // namespace mail
