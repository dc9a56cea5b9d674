/*
 * Start checks the job and launches a worker thread, which makes either one combined output or one
 * output per file, asking about those that exist. Atomic flags carry the run's state between the
 * window's thread and the worker, while the mutex covers the open question and the shutdown flag.
 * Start refuses a new run until the worker has cleared workerActive_, its last step, so two
 * workers never overlap. Stop raises a flag that the per-file loop reads between files; Shutdown
 * also answers an open question and joins the thread.
 */
#include "shell/batch_runner.h"

#include <string>
#include <system_error>
#include <utility>

#include "app/crash/crash_handlers.h"
#include "app/log/app_log.h"
#include "app/texts/locale_manager.h"
#include "app/texts/ui_format.h"
#include "platform/settings_store_utf16.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::settings_text::Utf8ToUtf16Lenient;

std::u16string PathText(const fs::path& path) { return Utf8ToUtf16Lenient(path.native()); }
std::u16string Text(std::string_view text) { return Utf8ToUtf16Lenient(text); }

bool IsForAll(OverwriteChoice choice) {
    return choice == OverwriteChoice::OverwriteAll || choice == OverwriteChoice::RenameAll ||
           choice == OverwriteChoice::SkipAll;
}

bool IsRename(OverwriteChoice choice) {
    return choice == OverwriteChoice::Rename || choice == OverwriteChoice::RenameAll;
}

bool IsSkip(OverwriteChoice choice) {
    return choice == OverwriteChoice::Skip || choice == OverwriteChoice::SkipAll;
}

}  // namespace

// The answers of one run.
struct BatchRunner::RunState {
    // Lives as long as one per-file run, so an answer for all files is forgotten when the next run
    // starts. While overwriteForAll is false, the choice counts only for the file it was asked
    // about.
    OverwriteChoice overwriteChoice = OverwriteChoice::Overwrite;
    bool overwriteForAll = false;
};

BatchRunner::BatchRunner(BatchView& view, FileExistsPrompter& prompter, MailConverter& converter)
    : view_(view), prompter_(prompter), converter_(converter) {}

BatchRunner::~BatchRunner() { Shutdown(); }

StartOutcome BatchRunner::Start(BatchJob job, const std::function<void()>& beforeRun) {
    // A stopped run's worker may still be converting its last file; the next run waits for it
    // rather than being half started.
    if (workerActive_) return StartOutcome::WorkerEnding;

    // With an error_code, is_directory gives false instead of throwing, so a folder that cannot be
    // examined counts as no destination.
    std::error_code error;
    if (!job.destination.nextToSource &&
        (job.destination.folder.empty() || !fs::is_directory(job.destination.folder, error))) {
        view_.ShowMessage(MessageKind::Warning, app::GetText("WARING"), app::GetText("ERR_NODEST"));
        return StartOutcome::NoDestination;
    }
    if (job.files.empty()) {
        view_.ShowMessage(MessageKind::Warning, app::GetText("WARING"),
                          app::GetText("ERR_NOFILES"));
        return StartOutcome::NoFiles;
    }
    // Called only once the checks have passed, so a refused start does not run it.
    if (beforeRun) beforeRun();
    // Has to be set before the job moves into the thread below.
    job.naming.format = job.mail.format;

    view_.SetProgressVisible(true);
    view_.SetProgressRange(static_cast<int>(job.files.size()));
    view_.SetProgressPosition(0);

    // A finished thread stays joinable until it is joined, and assigning over a joinable
    // std::thread terminates the program. With workerActive_ false, the join waits at most for the
    // thread function to return.
    if (worker_.joinable()) worker_.join();  // ended already
    {
        // Lets the runner be started again after a Shutdown; with the flag still set,
        // AskFileExists would answer Skip without asking.
        std::lock_guard lock(promptMutex_);
        shuttingDown_ = false;
    }
    // A request left over from an earlier run would end this one before its first file.
    stopRequested_ = false;
    view_.SetRunningState(true);
    // Both flags are set before the thread exists. A short run could otherwise clear them first,
    // and setting them afterwards would leave them true with no worker.
    running_ = true;
    workerActive_ = true;
    worker_ = std::thread([this, job = std::move(job)] {
        // First of all: the crash hooks of the thread.
        app::InstallThreadCrashHooks();
        RunBatch(job);
        // Cleared after the last call to the window, so the next run cannot start while this one
        // still has something to show.
        workerActive_ = false;
    });
    return StartOutcome::Started;
}

// Makes the window idle itself instead of waiting for the worker. When no run is going it changes
// nothing, so Shutdown may call it at any time.
void BatchRunner::Stop() {
    if (!running_) return;
    stopRequested_ = true;
    view_.SetRunningState(false);
    view_.SetProgressVisible(false);
    view_.SetStatusText(u"");
    running_ = false;
}

void BatchRunner::Shutdown() {
    // Stop first, so that the worker, once its question is answered, converts nothing more.
    Stop();
    {
        std::lock_guard lock(promptMutex_);
        shuttingDown_ = true;
        // The mutex leaves two cases: the question was registered before and is answered here, or
        // AskFileExists sees shuttingDown_ afterwards and asks nothing. Either way the worker does
        // not stay in Wait, and the join below can finish.
        if (pendingQuestion_) pendingQuestion_->Answer(OverwriteChoice::Skip);
    }
    if (worker_.joinable()) worker_.join();
}

void BatchRunner::RunBatch(const BatchJob& job) {
    if (!job.files.empty()) {
        if (job.combined()) {
            RunCombined(job);
        } else if (!RunPerFile(job)) {
            return;  // stopped: the window went idle at Stop
        }
    }
    EndRun();
}

// Runs on the worker while workerActive_ is still true, so no newer run can have begun whose flags
// and window state this would reset.
void BatchRunner::EndRun() {
    view_.SetProgressVisible(false);
    view_.SetRunningState(false);
    view_.SetStatusText(u"");
    running_ = false;
    stopRequested_ = false;
}

void BatchRunner::RunCombined(const BatchJob& job) {
    const int total = static_cast<int>(job.files.size());
    const OutputTarget target = CombinedOutputPath(job.destination, job.files, job.naming);
    if (!target.ok()) {
        // A failed target without a problem text is reported as a missing destination; otherwise
        // the text itself is logged and shown.
        if (target.problem.empty()) {
            view_.ShowMessage(MessageKind::Warning, app::GetText("WARING"),
                              app::GetText("ERR_NODEST"));
        } else {
            app::LogEvent("mail.export.merged.name", "%s", target.problem.c_str());
            view_.ShowMessage(MessageKind::Error, app::GetText("ERROR"), Text(target.problem));
        }
        return;
    }

    fs::path output = target.path;
    if (OutputFileExists(output)) {
        const OverwriteChoice choice = AskFileExists(output);
        // There is one output and so one question: Skip ends the whole run with the rows left as
        // they were, and the answers for all files act like the single ones.
        if (IsSkip(choice)) return;
        if (IsRename(choice)) {
            output = UniqueOutputName(output);
            if (output.empty()) {
                for (const auto& file : job.files) SetRowStatus(file, false);
                view_.ShowMessage(MessageKind::Error, app::GetText("ERROR"),
                                  Text("No free name for " + target.path.string()));
                return;
            }
        }
    }

    view_.SetStatusText(app::GetText("EML_CONVERTING_MERGED"));
    view_.SetProgressPosition(0);
    app::LogEvent("mail.export.merged.start", "files=%d format=%d images=%d pagebreak=%d attach=%d",
                  total, job.mail.format, job.mail.includeImages ? 1 : 0,
                  job.mail.pageBreak ? 1 : 0, job.mail.attachMode);
    const bool ok =
        converter_.ConvertCombined(job.files, output, EngineOptions(job.mail, /*combined=*/true));
    // Fetched on this thread right after the conversion, because the converter keeps the text per
    // calling thread and for its last call only.
    const std::string text = converter_.LastErrorText();

    if (ok) {
        // A combined output that lost messages still succeeds; the engine's text says what is
        // missing, and the rows of the messages it names show as failed.
        for (const auto& file : job.files) {
            // The path is searched for byte for byte, so a row is marked as failed only if the
            // text holds the path exactly as listed.
            const bool named = !text.empty() && text.find(file.native()) != std::string::npos;
            SetRowStatus(file, !named);
        }
        if (!text.empty())
            view_.ShowMessage(MessageKind::Warning, app::GetText("WARING"), Text(text));
    } else {
        for (const auto& file : job.files) SetRowStatus(file, false);
        view_.ShowMessage(MessageKind::Error, app::GetText("ERROR"),
                          text.empty() ? PathText(output) : Text(text));
    }
    view_.SetProgressPosition(total);
}

bool BatchRunner::RunPerFile(const BatchJob& job) {
    const int total = static_cast<int>(job.files.size());
    RunState state;
    int done = 0;
    int failures = 0;
    for (const auto& input : job.files) {
        // Read before each file, so the file in hand is finished. A Stop during the last file
        // meets no further check, and the run ends the ordinary way, summary included.
        if (stopRequested_) {
            stopRequested_ = false;
            return false;
        }
        ++done;
        view_.SetStatusText(app::FormatTranslatedText(u"%d / %d - %s", u"%d / %d - %s",
                                                      {done, total, ShortenedForStatus(input)}));
        // A skipped file does not count as a failure but still moves the progress: of five files
        // with one skipped and one failed, the summary gets 1 and 5.
        if (ConvertListedFile(job, input, state)) ++failures;
        view_.SetProgressPosition(done);
    }
    if (failures > 0) {
        view_.ShowMessage(MessageKind::Warning, app::GetText("WARING"),
                          app::FormatUiText("EML_BATCH_FAIL_SUMMARY", {failures, total}));
    }
    return true;
}

bool BatchRunner::ConvertListedFile(const BatchJob& job, const fs::path& input, RunState& state) {
    const OutputTarget target =
        OutputPathFor(input, job.destination, job.keepFolderStructure, job.naming);
    if (!target.ok()) {
        app::LogEvent("mail.export.perfile.name", "%s", target.problem.c_str());
        SetRowStatus(input, false);
        return true;
    }

    fs::path output = target.path;
    if (OutputFileExists(output)) {
        // Asks at every existing output until an answer for all comes: after Rename for the first
        // and SkipAll for the second, a third is skipped without a question.
        if (!state.overwriteForAll) {
            state.overwriteChoice = AskFileExists(output);
            if (IsForAll(state.overwriteChoice)) state.overwriteForAll = true;
        }
        // The row keeps the status it had, since nothing was converted.
        if (IsSkip(state.overwriteChoice)) return false;
        if (IsRename(state.overwriteChoice)) {
            output = UniqueOutputName(output);
            if (output.empty()) {
                app::LogEvent("mail.export.perfile.name", "no free name for %s",
                              target.path.c_str());
                SetRowStatus(input, false);
                return true;
            }
        }
    }

    const bool ok = ProcessOneFile(job, input, output);
    SetRowStatus(input, ok);
    return !ok;
}

bool BatchRunner::ProcessOneFile(const BatchJob& job, const fs::path& input,
                                 const fs::path& output) {
    // The folder is made only now, after naming and questions, so a file skipped or left without a
    // name creates none here.
    if (!CreateFolderPath(output.parent_path())) {
        app::LogEvent("mail.export.perfile.folder", "cannot create %s",
                      output.parent_path().c_str());
        return false;
    }
    app::LogEvent("mail.export.perfile.start", "format=%d images=%d pagebreak=%d attach=%d",
                  job.mail.format, job.mail.includeImages ? 1 : 0, job.mail.pageBreak ? 1 : 0,
                  job.mail.attachMode);
    return converter_.ConvertFile(input, output, EngineOptions(job.mail, /*combined=*/false));
}

OverwriteChoice BatchRunner::AskFileExists(const fs::path& output) {
    // Shared ownership, because the prompter may still hold the request after Shutdown has
    // answered it and the worker has gone on.
    auto request = std::make_shared<FileExistsRequest>(output);
    {
        std::lock_guard lock(promptMutex_);
        if (shuttingDown_) return OverwriteChoice::Skip;
        pendingQuestion_ = request;
    }
    // Ask and Wait run without the mutex: Shutdown needs it to give its answer, and holding it
    // here would leave both threads waiting for each other.
    prompter_.Ask(request);
    const OverwriteChoice choice = request->Wait();
    std::lock_guard lock(promptMutex_);
    pendingQuestion_.reset();
    return choice;
}

void BatchRunner::SetRowStatus(const fs::path& path, bool ok) {
    view_.SetRowStatus(path, ok, app::GetText(ok ? "EML_STATUS_OK" : "EML_STATUS_ERROR"));
}

}  // namespace shell
