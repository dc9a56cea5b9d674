#pragma once

// Rendering of attachment pages with the real wkhtmltopdf, staging of attachment files, and
// inspection of the PDFs the attachment pass writes.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mail/engine/renderer_runner.h"
#include "mail/page/attachment_link_url.h"
#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"
#include "tests/test_support.h"

namespace pdf_test {

namespace fs = std::filesystem;

inline std::string Anchor(const std::string& url, const std::string& text) {
    return "<a href=\"" + url + "\">" + text + "</a>";
}

inline std::string AttachmentRow(const std::string& token, int32_t message, int32_t attachment,
                                 const std::string& name) {
    return "<tr><td>" + Anchor(mail::MakeAttachmentLinkUrl(token, message, attachment), name) +
           "</td><td>1 KB</td></tr>\n";
}

// A page per body; later bodies start on a new page.
inline std::string Pages(const std::vector<std::string>& bodies) {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
    for (size_t i = 0; i < bodies.size(); ++i) {
        html += i == 0 ? "<div>" : "<div style=\"page-break-before: always\">";
        html += bodies[i] + "</div>\n";
    }
    return html + "</body></html>\n";
}

// Renders the page into pdf with the real renderer; false (with a test failure) when it did not.
inline bool RenderPage(const fs::path& folder, const std::string& name, const std::string& html,
                       const fs::path& pdf) {
    const fs::path renderer = mail::LocateRenderer();
    if (renderer.empty()) return false;
    const fs::path page = folder / (name + ".html");
    test_support::WriteFile(page, html);
    mail::RendererRunResult result;
    std::string error;
    const bool rendered = mail::RenderHtmlToPdf(renderer, page, pdf, 120, result, error);
    EXPECT_TRUE(rendered) << error;
    return rendered;
}

// Writes the bytes as a staged file and records it in the entry, as staging does.
inline mail::AttachmentLinkEntry StagedEntry(const fs::path& folder, int32_t message,
                                             int32_t attachment, const std::string& fileName,
                                             const std::string& mediaType,
                                             const std::string& bytes) {
    mail::AttachmentLinkEntry entry;
    entry.messageNumber = message;
    entry.attachmentNumber = attachment;
    entry.row.index = attachment;
    entry.row.fileName = fileName;
    entry.row.mediaType = mediaType;
    entry.row.size = static_cast<int64_t>(bytes.size());
    entry.row.exact = true;
    fs::create_directories(folder);
    entry.tempPath =
        folder / ("staged_" + std::to_string(message) + "_" + std::to_string(attachment) + ".bin");
    test_support::WriteFile(entry.tempPath, bytes);
    entry.status = mail::kStaged;
    entry.size = static_cast<int64_t>(bytes.size());
    return entry;
}

// An entry staged for the attachments folder, with its relative link.
inline mail::AttachmentLinkEntry FolderEntry(const fs::path& folder, int32_t message,
                                             int32_t attachment, const std::string& fileName,
                                             const std::string& link) {
    mail::AttachmentLinkEntry entry =
        StagedEntry(folder, message, attachment, fileName, "application/octet-stream", "saved");
    entry.inFolder = true;
    entry.link = link;
    return entry;
}

// "qpdf --check" passes (exit 0, no warnings).
inline void ExpectQpdfCheckPasses(const fs::path& pdf) {
    const std::string output =
        test_support::CommandOutput("qpdf --check '" + pdf.string() + "' 2>&1; echo \"exit=$?\"");
    EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
}

inline std::string ShowAttachment(const fs::path& pdf, const std::string& key) {
    return test_support::CommandOutput("qpdf --show-attachment=" + key + " '" + pdf.string() +
                                       "' 2>/dev/null");
}

// Compares bytes without printing megabytes when they differ.
inline void ExpectSameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    ADD_FAILURE() << "got " << actual.size() << " bytes, expected " << expected.size()
                  << ", first difference at " << at;
}

inline std::string PageText(const fs::path& pdf, int page) {
    const std::string number = std::to_string(page);
    return test_support::CommandOutput("pdftotext -f " + number + " -l " + number + " '" +
                                       pdf.string() + "' - 2>/dev/null");
}

// One text per annotation: "file:" and the file name for a file attachment, "uri:" and the
// address for a URI link, "link" for another link, else "other:" and the subtype.
inline std::string DescribeAnnotation(QPDFObjectHandle annotation) {
    QPDFObjectHandle subtype = annotation.getKey("/Subtype");
    if (subtype.isNameAndEquals("/FileAttachment")) {
        return "file:" + annotation.getKey("/FS").getKey("/UF").getUTF8Value();
    }
    if (subtype.isNameAndEquals("/Link")) {
        QPDFObjectHandle action = annotation.getKey("/A");
        if (action.isDictionary() && action.getKey("/URI").isString()) {
            return "uri:" + action.getKey("/URI").getStringValue();
        }
        return "link";
    }
    return "other:" + (subtype.isName() ? subtype.getName() : std::string("?"));
}

inline std::string Describe(const mail::AttachmentPassCounters& c) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "own=%d unmatched=%d removed=%d folder=%d embedded=%d foreign=%d "
                  "embedded_files=%d unlinked=%d downgraded=%d lost_skipped=%d",
                  c.own, c.unmatched, c.removed, c.folder, c.embedded, c.foreign, c.embedded_files,
                  c.unlinked, c.downgraded, c.lost_skipped);
    return text;
}

// What a written PDF holds, read back with the qpdf library.
struct PdfView {
    // Per page, its annotations in order; "no annots" marks a page without any.
    std::vector<std::vector<std::string>> pages;
    // Name tree key -> the filespec dictionary object.
    std::map<std::string, QPDFObjectHandle> embeddedFiles;
    bool hasNameTree = false;
    int embeddedFileStreams = 0;
};

inline PdfView ReadPdf(QPDF& pdf, const fs::path& path) {
    pdf.processFile(path.c_str());
    PdfView view;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        std::vector<std::string> annotations;
        QPDFObjectHandle array = page.getObjectHandle().getKey("/Annots");
        if (!array.isArray() || array.getArrayNItems() == 0) {
            annotations.push_back("no annots");
        } else {
            for (QPDFObjectHandle annotation : array.aitems()) {
                annotations.push_back(DescribeAnnotation(annotation));
            }
        }
        view.pages.push_back(annotations);
    }
    QPDFEmbeddedFileDocumentHelper embedded(pdf);
    view.hasNameTree = embedded.hasEmbeddedFiles();
    for (const auto& [key, filespec] : embedded.getEmbeddedFiles()) {
        view.embeddedFiles[key] = filespec->getObjectHandle();
    }
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (object.isStream() &&
            object.getDict().getKey("/Type").isNameAndEquals("/EmbeddedFile")) {
            ++view.embeddedFileStreams;
        }
    }
    return view;
}

// The filespec dictionarys of the page's file-attachment annotations, in order.
inline std::vector<QPDFObjectHandle> FileAttachments(QPDF& pdf, size_t pageIndex) {
    std::vector<QPDFObjectHandle> found;
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFObjectHandle array = pages.at(pageIndex).getObjectHandle().getKey("/Annots");
    if (!array.isArray()) return found;
    for (QPDFObjectHandle annotation : array.aitems()) {
        if (annotation.getKey("/Subtype").isNameAndEquals("/FileAttachment")) {
            found.push_back(annotation);
        }
    }
    return found;
}

}  // namespace pdf_test
