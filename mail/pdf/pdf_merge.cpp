#include "mail/pdf/pdf_merge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "mail/pdf/attachment_pass_context.h"
#include "mail/pdf/stdio_file.h"

namespace mail {
namespace {

uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return static_cast<uint32_t>(elapsed.count());
}

}  // namespace

bool MergePdfParts(const std::vector<std::filesystem::path>& parts,
                   const std::filesystem::path& output, const LinkContext* linkContext,
                   AttachmentMode attachmentMode, const LostMessageSet* lostSet,
                   AttachmentPassCounters* counters, uint32_t& elapsedMs, std::string& error) {
    elapsedMs = 0;
    AttachmentPassCounters localCounters;
    AttachmentPassCounters& count = counters != nullptr ? *counters : localCounters;
    count = AttachmentPassCounters{};
    if (parts.empty()) {
        error = "No PDF parts to merge.";
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        QPDF combined;
        combined.emptyPDF();
        QPDFPageDocumentHelper combinedPages(combined);
        std::optional<AttachmentPassContext> context;
        if (linkContext != nullptr && !linkContext->entries.empty()) {
            context.emplace(combined, *linkContext, attachmentMode, count, lostSet);
        }
        // The copied pages read their stream data from the part files while the combined file
        // is written, so every part stays open until then.
        std::vector<std::unique_ptr<QPDF>> partDocuments;
        for (const std::filesystem::path& part : parts) {
            StdioFile partFile = OpenStdioFile(part, "rb");
            if (!partFile) {
                error = "Cannot open a rendered PDF part.";
                return false;
            }
            auto partDocument = std::make_unique<QPDF>();
            partDocument->processFile(part.c_str(), partFile.release(), true);
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*partDocument).getAllPages()) {
                combinedPages.addPage(page, false);
                if (context) context->ProcessPageLinks(combined.getAllPages().back());
            }
            partDocuments.push_back(std::move(partDocument));
        }
        if (context) context->FinishEmbeddedFiles();

        StdioFile outputFile = OpenStdioFile(output, "wb");
        if (!outputFile) {
            error = "Cannot create the combined PDF.";
            return false;
        }
        QPDFWriter writer(combined);
        writer.setOutputFile(output.c_str(), outputFile.release(), true);
        if (count.embedded_files > 0) writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    } catch (const std::exception& failure) {
        elapsedMs = MillisecondsSince(start);
        error = std::string("Joining the rendered blocks into one PDF failed: ") + failure.what();
        return false;
    }
    elapsedMs = MillisecondsSince(start);
    return true;
}

}  // namespace mail
