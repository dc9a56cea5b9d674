#include "mail/pdf/pdf_check.h"

#include <qpdf/QPDF.hh>

#include <cstring>
#include <exception>

#include "mail/pdf/stdio_file.h"

namespace mail {

bool IsOpenablePdf(const std::filesystem::path& path) {
    StdioFile file = OpenStdioFile(path, "rb");
    if (!file) return false;
    char header[5];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        std::memcmp(header, "%PDF-", sizeof header) != 0) {
        return false;
    }
    std::rewind(file.get());
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.c_str(), file.release(), true);
        return pdf.getRoot().isDictionary();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mail
