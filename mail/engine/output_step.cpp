#include "mail/engine/output_step.h"

#include "mail/engine/conversion_setup.h"
#include "mail/engine/page_text.h"
#include "mail/engine/renderer_runner.h"
#include "mail/text/text_helpers.h"
#include "platform/files.h"
#include "platform/replacement_file.h"

namespace mail {
namespace {

bool HasHtmlExtension(const std::filesystem::path& path) {
    const std::string extension = ToLowerAscii(path.extension().string());
    return extension == ".html" || extension == ".htm";
}

bool WritePdf(const std::filesystem::path& html, const std::filesystem::path& output,
              const std::filesystem::path& renderer, std::string& error) {
    if (renderer.empty()) {
        error = kRendererMissingError;
        return false;
    }
    // The renderer reads a page as HTML only by its name. A page with another extension goes
    // through a copy in its own folder, which also keeps the renderer's allowed folder right.
    std::filesystem::path input = html;
    std::filesystem::path copy;
    if (!HasHtmlExtension(html)) {
        copy = html.parent_path() / "wkhtml_in.html";
        if (platform::CopyFileOver(html, copy)) input = copy;
    }
    // The PDF is made beside the output and renamed into place, so that a link at the output
    // path is replaced, never written through.
    platform::ReplacementFile pdf(output);
    if (!pdf.valid()) {
        error = "Cannot write PDF output.";
        return false;
    }
    RendererRunResult result;
    bool rendered =
        RenderHtmlToPdf(renderer, input, pdf.path(), kPageRenderTimeLimitSeconds, result, error);
    if (!copy.empty()) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    if (rendered && !pdf.Commit()) {
        error = "Cannot write PDF output.";
        return false;
    }
    return rendered;
}

}  // namespace

bool WriteOutput(const std::filesystem::path& html, const std::filesystem::path& output,
                 OutputFormat format, const std::filesystem::path& renderer, std::string& error) {
    switch (format) {
        case OutputFormat::kHtml:
            if (platform::CopyFileReplacing(html, output)) return true;
            error = "Cannot write HTML output.";
            return false;
        case OutputFormat::kText:
            return ExportText(html, output, error);
        case OutputFormat::kPdf:
            break;
    }
    return WritePdf(html, output, renderer, error);
}

bool ExportText(const std::filesystem::path& html, const std::filesystem::path& output,
                std::string& error) {
    error.clear();
    std::string contents;
    if (!platform::ReadWholeFile(html, contents)) {
        error = "Cannot read HTML for text export.";
        return false;
    }
    return ExportTextOf(contents, output, error);
}

bool ExportTextOf(std::string_view html, const std::filesystem::path& output, std::string& error) {
    error.clear();
    if (!platform::WriteFileReplacing(output, PageText(html))) {
        error = "Cannot write text file.";
        return false;
    }
    return true;
}

}  // namespace mail
