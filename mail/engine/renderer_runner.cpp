#include "mail/engine/renderer_runner.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "mail/engine/engine_settings.h"
#include "mail/pdf/pdf_check.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/refusing_port.h"

namespace mail {

// The folder of the running program, or empty.
static std::filesystem::path GetModuleFolder();

namespace {

constexpr size_t kKeptErrorBytes = 4096;
// A bound on the argument vector, far below the system's own, that only a merged document with
// an absurd number of chunks can reach.
constexpr size_t kCommandLineLimit = 30000;
// Anything smaller is taken as a PDF only when the renderer also said it succeeded.
constexpr uint64_t kUsablePdfMinBytes = 513;
constexpr const char* kRendererName = "wkhtmltopdf";

bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::filesystem::path FindOnPath() {
    auto path = platform::ReadEnvironment("PATH", 65535);
    if (!path) return {};
    std::string_view rest = *path;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Relative entries (an empty one means the current folder) are never searched.
        if (folder.empty() || folder.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(folder) / kRendererName;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

void AppendExitError(const RendererRunResult& result, uint32_t exitCode, std::string& error) {
    error = "wkhtmltopdf exited with code " + std::to_string(exitCode) + ".";
    if (!result.output.empty()) error += " Stderr: " + result.output;
    if (result.outputBytes > result.output.size()) {
        error += " (+" + std::to_string(result.outputBytes - result.output.size()) +
                 " bytes suppressed)";
    }
}

}  // namespace

std::filesystem::path GetModuleFolder() { return platform::ProgramFolder(); }

std::string MissingRendererSettingError(const std::string& value) {
    return "MAILVANE_WKHTMLTOPDF names a file that does not exist: " + value;
}

std::filesystem::path LocateRenderer(std::string* error) {
    if (auto configured = ReadRendererSetting(); configured && !configured->empty()) {
        if (platform::PathExists(*configured)) return *configured;
        // A renderer the user named that is not there is never quietly replaced by another.
        if (error != nullptr) *error = MissingRendererSettingError(*configured);
        return {};
    }
    std::filesystem::path module = GetModuleFolder();
    if (!module.empty()) {
        const char* candidates[] = {
            "tools/wkhtmltopdf",
            "third_party/wkhtmltopdf/wkhtmltopdf",
            "../../../../distrib/third_party/wkhtmltopdf/wkhtmltopdf",
            "../../distrib/third_party/wkhtmltopdf/wkhtmltopdf",
        };
        for (const char* candidate : candidates) {
            std::filesystem::path path = (module / candidate).lexically_normal();
            if (platform::PathExists(path)) return path;
        }
    }
    return FindOnPath();
}

bool RunRenderer(const std::filesystem::path& renderer,
                 const std::vector<std::filesystem::path>& inputs,
                 const std::filesystem::path& output, uint32_t timeLimitSeconds,
                 RendererRunResult& result, std::string& error) {
    result = RendererRunResult{};
    if (renderer.empty() || !platform::PathExists(renderer)) {
        error = "wkhtmltopdf.exe not found.";
        return false;
    }
    if (inputs.empty()) {
        error = "No HTML input for wkhtmltopdf.";
        return false;
    }
    for (const auto& input : inputs) {
        if (!platform::PathExists(input)) {
            error = "HTML input not found.";
            return false;
        }
    }

    // Absolute paths also keep a name that begins with "-" from being read as an option.
    const std::filesystem::path firstInput = AbsolutePath(inputs.front());
    const std::filesystem::path workingFolder = firstInput.parent_path();
    const std::filesystem::path target = AbsolutePath(output);
    // Every request the renderer makes goes to a proxy that refuses it, so that nothing in a
    // page, whatever the sanitiser missed, can fetch from the network.
    const platform::RefusingLoopbackPort proxy;
    if (proxy.port() == 0) {
        error = "Cannot shut wkhtmltopdf off from the network.";
        return false;
    }
    // Scripts are off, so the renderer's wait for them after loading a page would only cost
    // time.
    std::vector<std::string> arguments = {renderer.native(),
                                          "--quiet",
                                          "--disable-javascript",
                                          "--javascript-delay",
                                          "0",
                                          "--disable-local-file-access",
                                          "--allow",
                                          workingFolder.native(),
                                          "--proxy",
                                          "http://127.0.0.1:" + std::to_string(proxy.port()),
                                          "--load-error-handling",
                                          "ignore",
                                          "--load-media-error-handling",
                                          "ignore"};
    for (const auto& input : inputs) arguments.push_back(AbsolutePath(input).native());
    arguments.push_back(target.native());

    size_t commandLength = 0;
    for (const auto& argument : arguments) commandLength += argument.size() + 1;
    if (commandLength >= kCommandLineLimit) {
        error = "wkhtmltopdf command line too long (too many chunks).";
        return false;
    }

    // A file left at the output path by an earlier run must never pass for this run's result.
    if (platform::PathExists(target) && ::unlink(target.c_str()) != 0 && errno != ENOENT) {
        error = "Cannot remove old PDF output.";
        return false;
    }

    platform::ChildProcessRequest request;
    request.arguments = std::move(arguments);
    request.workingFolder = workingFolder;
    request.timeLimitSeconds = timeLimitSeconds;
    request.keptErrorBytes = kKeptErrorBytes;
    platform::ChildProcessResult run = platform::RunChildProcess(request);
    result.exitCode = run.exitCode;
    result.timedOut = run.timedOut;
    result.output = std::move(run.errorOutput);
    result.outputBytes = run.errorOutputBytes;
    result.elapsedMs = run.elapsedMs;
    if (!run.started) {
        error = "CreateProcess failed for wkhtmltopdf.";
        return false;
    }
    if (run.timedOut) {
        error = "wkhtmltopdf timed out after " + std::to_string(result.elapsedMs / 1000) +
                " s on " + std::to_string(inputs.size()) + " document(s).";
        return false;
    }

    const uint32_t exitCode = result.exitCode;
    std::optional<uint64_t> size = platform::RegularFileSize(target);
    // Only a file that is a PDF counts, whatever the renderer's exit code says.
    const bool isPdf = size && IsOpenablePdf(target);
    if (isPdf && *size >= kUsablePdfMinBytes) {
        // The renderer reports unreachable resources with a non-zero code but still writes the
        // PDF; a PDF of real size counts.
        result.exitCode = 0;
        return true;
    }
    if (exitCode == 0) {
        if (isPdf) return true;
        error =
            size ? "wkhtmltopdf wrote something that is not a PDF." : "PDF output was not created.";
        return false;
    }
    AppendExitError(result, exitCode, error);
    return false;
}

bool RenderHtmlToPdf(const std::filesystem::path& renderer, const std::filesystem::path& input,
                     const std::filesystem::path& output, uint32_t timeLimitSeconds,
                     RendererRunResult& result, std::string& error) {
    return RunRenderer(renderer, {input}, output, timeLimitSeconds, result, error);
}

}  // namespace mail
