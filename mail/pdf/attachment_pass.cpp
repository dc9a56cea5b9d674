#include "mail/pdf/attachment_pass.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

#include "mail/pdf/attachment_pass_context.h"
#include "mail/pdf/stdio_file.h"

namespace mail {

bool PostProcessRenderedPdf(const std::filesystem::path& input, const std::filesystem::path& output,
                            const LinkContext& linkContext, AttachmentMode attachmentMode,
                            AttachmentPassCounters& counters, std::string& error) {
    counters = AttachmentPassCounters{};
    StdioFile inputFile = OpenStdioFile(input, "rb");
    if (!inputFile) {
        error = "Cannot open the rendered PDF.";
        return false;
    }
    try {
        QPDF pdf;
        pdf.processFile(input.c_str(), inputFile.release(), true);
        AttachmentPassContext context(pdf, linkContext, attachmentMode, counters, nullptr);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            context.ProcessPageLinks(page.getObjectHandle());
        }
        context.FinishEmbeddedFiles();

        StdioFile outputFile = OpenStdioFile(output, "wb");
        if (!outputFile) {
            error = "Cannot create the PDF.";
            return false;
        }
        QPDFWriter writer(pdf);
        writer.setOutputFile(output.c_str(), outputFile.release(), true);
        if (counters.embedded_files > 0) writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
    } catch (const std::exception& failure) {
        error = std::string("Attachment post-processing of the PDF failed: ") + failure.what();
        return false;
    }
    return true;
}

}  // namespace mail
