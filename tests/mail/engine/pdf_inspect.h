#pragma once

// What the engine tests read back from the PDFs they make.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pdf_inspect {

// The embedded files of a PDF by their file names.
inline std::map<std::string, std::string> EmbeddedFiles(const std::filesystem::path& pdf) {
    QPDF document;
    document.processFile(pdf.c_str());
    std::map<std::string, std::string> files;
    for (auto& [key, filespec] : QPDFEmbeddedFileDocumentHelper(document).getEmbeddedFiles()) {
        auto data = filespec->getEmbeddedFileStream().getStreamData(qpdf_dl_all);
        files[filespec->getFilename()] =
            std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return files;
}

// The URIs of the link annotations of every page, in page order.
inline std::vector<std::string> LinkUris(const std::filesystem::path& pdf) {
    QPDF document;
    document.processFile(pdf.c_str());
    std::vector<std::string> uris;
    for (auto& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& annotation : page.getAnnotations("/Link")) {
            auto action = annotation.getObjectHandle().getKey("/A");
            if (action.isDictionary() && action.getKey("/URI").isString()) {
                uris.push_back(action.getKey("/URI").getUTF8Value());
            }
        }
    }
    return uris;
}

inline size_t PageCount(const std::filesystem::path& pdf) {
    QPDF document;
    document.processFile(pdf.c_str());
    return QPDFPageDocumentHelper(document).getAllPages().size();
}

}  // namespace pdf_inspect
