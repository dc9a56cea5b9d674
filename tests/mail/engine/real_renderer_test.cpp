// Renders with the real wkhtmltopdf and inspects the PDFs with qpdf and pdftotext.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "mail/engine/renderer_runner.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

class RealRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = mail::LocateRenderer();
        if (renderer_.empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
        fs::create_directory(job_);
        fs::create_directory(secrets_);
    }

    bool Render(const std::string& page) {
        test_support::WriteFile(job_ / "index.html", page);
        return mail::RenderHtmlToPdf(renderer_, job_ / "index.html", output_, 120, result_, error_);
    }

    std::string PdfText() {
        return test_support::CommandOutput("pdftotext '" + output_.string() + "' - 2>/dev/null");
    }

    TempFolder tmp_;
    fs::path job_ = tmp_ / "job";
    fs::path secrets_ = tmp_ / "secrets";
    fs::path output_ = tmp_ / "out.pdf";
    fs::path renderer_;
    mail::RendererRunResult result_;
    std::string error_;
};

TEST_F(RealRendererTest, PageBecomesAPdfWithItsLink) {
    ASSERT_TRUE(
        Render("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
               "<h1>Quarterly report</h1><p>See <a href=\"https://example.com/q3\">the "
               "figures</a>.</p></body></html>"))
        << error_;
    QPDF pdf;
    pdf.processFile(output_.c_str());
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> uris;
    for (auto& annotation : pages[0].getAnnotations("/Link")) {
        auto action = annotation.getObjectHandle().getKey("/A");
        if (action.isDictionary() && action.getKey("/URI").isString()) {
            uris.push_back(action.getKey("/URI").getStringValue());
        }
    }
    EXPECT_EQ(uris, std::vector<std::string>{"https://example.com/q3"});
    EXPECT_NE(PdfText().find("Quarterly report"), std::string::npos);
}

TEST_F(RealRendererTest, LocalFilesOutsideTheInputFolderStayOut) {
    test_support::WriteFile(secrets_ / "secret.html", "<p>TOPSECRETWORDS</p>");
    test_support::WriteFile(job_ / "inside.html", "<p>INSIDEWORDS</p>");
    std::string secret = (secrets_ / "secret.html").string();
    ASSERT_TRUE(
        Render("<html><body><p>visible</p>"
               "<iframe src=\"file://" +
               secret +
               "\"></iframe>"
               "<iframe src=\"../secrets/secret.html\"></iframe>"
               "<img src=\"file:///etc/hostname\">"
               "<iframe src=\"inside.html\"></iframe></body></html>"))
        << error_;
    std::string text = PdfText();
    EXPECT_NE(text.find("visible"), std::string::npos);
    EXPECT_EQ(text.find("TOPSECRETWORDS"), std::string::npos);
    EXPECT_NE(text.find("INSIDEWORDS"), std::string::npos);
}

}  // namespace
