#pragma once

// What the batch run needs of its surroundings: the window that shows the run, the question
// about an existing output, and the converter. The window implements the first two on its own
// thread; the tests use fakes.

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mail/engine/engine.h"

namespace shell {

enum class MessageKind { Warning, Error };

// The window as the run sees it. Calls come from the run's worker thread (and from the thread
// that calls Start and Stop); the window queues each one onto its own thread and never blocks
// the caller. Rows are found by their path, compared exactly; only the first matching row in
// list order changes.
class BatchView {
public:
    virtual ~BatchView() = default;
    virtual void SetStatusText(std::u16string text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetProgressRange(int maximum) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void SetRowStatus(std::filesystem::path path, bool ok, std::u16string text) = 0;
    // true: the Start button shows its Stop caption.
    virtual void SetRunningState(bool running) = 0;
    virtual void ShowMessage(MessageKind kind, std::u16string caption, std::u16string text) = 0;
};

// The answers to "the output exists".
enum class OverwriteChoice : int {
    Overwrite = 0,
    OverwriteAll = 1,
    Rename = 2,
    RenameAll = 3,
    Skip = 4,
    SkipAll = 5,
};

// One question about an existing output. The window answers it on its own thread; the worker
// waits for the answer. The first answer counts, so the run can answer Skip itself when it is
// shut down while a question is open.
class FileExistsRequest {
public:
    explicit FileExistsRequest(std::filesystem::path output);
    ~FileExistsRequest();
    FileExistsRequest(const FileExistsRequest&) = delete;
    FileExistsRequest& operator=(const FileExistsRequest&) = delete;

    const std::filesystem::path& output() const { return output_; }
    void Answer(OverwriteChoice choice);
    bool answered();
    // Blocks until answered.
    OverwriteChoice Wait();

private:
    const std::filesystem::path output_;
    std::mutex mutex_;
    bool answered_ = false;
    std::promise<OverwriteChoice> promise_;
    std::future<OverwriteChoice> future_;
};

class FileExistsPrompter {
public:
    virtual ~FileExistsPrompter() = default;
    // Shows the question for the request (later, on the window's thread) and answers it there.
    virtual void Ask(std::shared_ptr<FileExistsRequest> request) = 0;
};

// The conversions of the run.
class MailConverter {
public:
    virtual ~MailConverter() = default;
    virtual bool ConvertFile(const std::filesystem::path& input,
                             const std::filesystem::path& output,
                             const ConversionOptions& options) = 0;
    virtual bool ConvertCombined(const std::vector<std::filesystem::path>& inputs,
                                 const std::filesystem::path& output,
                                 const ConversionOptions& options) = 0;
    // The calling thread's text of the last call: its failure, or after a combined output that
    // lost messages, what was lost; empty after a clean success.
    virtual std::string LastErrorText() = 0;
};

// The mail engine itself.
class EngineMailConverter : public MailConverter {
public:
    bool ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                     const ConversionOptions& options) override;
    bool ConvertCombined(const std::vector<std::filesystem::path>& inputs,
                         const std::filesystem::path& output,
                         const ConversionOptions& options) override;
    std::string LastErrorText() override;
};

}  // namespace shell
