#include "mail/engine/render_ahead.h"

#include <system_error>

namespace mail {

RenderAhead::~RenderAhead() { Wait(); }

void RenderAhead::Wait() {
    if (worker_.joinable()) worker_.join();
}

void RenderAhead::Start(const std::filesystem::path& renderer, const std::filesystem::path& input,
                        const std::filesystem::path& output, uint32_t timeLimitSeconds) {
    if (started_) return;
    renderer_ = renderer;
    input_ = input;
    output_ = output;
    timeLimitSeconds_ = timeLimitSeconds;
    try {
        worker_ = std::thread([this] {
            try {
                rendered_ =
                    RenderHtmlToPdf(renderer_, input_, output_, timeLimitSeconds_, result_, error_);
                finished_ = true;
            } catch (...) {
                // The chunk's own render runs the renderer again and meets the fault there.
            }
        });
        started_ = true;
    } catch (const std::system_error&) {
        // Without a thread the chunk renders in its turn.
    }
}

bool RenderAhead::Take(const std::filesystem::path& renderer, const std::filesystem::path& input,
                       const std::filesystem::path& output, uint32_t timeLimitSeconds,
                       RendererRunResult& result, std::string& error, bool& rendered) {
    if (!started_) return false;
    Wait();
    started_ = false;
    if (!finished_ || renderer != renderer_ || input != input_ || output != output_ ||
        timeLimitSeconds != timeLimitSeconds_) {
        return false;
    }
    result = std::move(result_);
    error = std::move(error_);
    rendered = rendered_;
    return true;
}

}  // namespace mail
