// Renders with the real wkhtmltopdf and inspects the PDFs with qpdf and pdftotext.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <regex>

#include "mail/engine/renderer_runner.h"
#include "mail/page/page_head.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// Gives each test a job folder for the page, a neighbouring folder the page must not reach, and
// one output path. Render writes and converts the page; the helpers then read the PDF back through
// command line tools. Without an installed renderer, SetUp ends the test before the folders are
// made.
class RealRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = mail::LocateRenderer();
        if (renderer_.empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
        fs::create_directory(job_);
        fs::create_directory(secrets_);
    }

    // Overwrites index.html and uses the same output path on each call, so a test has to read its
    // PDF before it renders again. On failure the reason is in error_.
    bool Render(const std::string& page) {
        test_support::WriteFile(job_ / "index.html", page);
        return mail::RenderHtmlToPdf(renderer_, job_ / "index.html", output_, 120, result_, error_);
    }

    std::string PdfText() {
        return test_support::CommandOutput("pdftotext '" + output_.string() + "' - 2>/dev/null");
    }

    // The page width and where each word of the first page ends on the right, in points.
    double WordsRightEdges(std::map<std::string, double>& rightEdges) {
        // The -bbox option writes markup with a page element and one word element per word, each
        // with its coordinates; -f 1 -l 1 keeps it to the first page.
        const std::string boxes = test_support::CommandOutput("pdftotext -bbox -f 1 -l 1 '" +
                                                              output_.string() + "' - 2>/dev/null");
        std::smatch match;
        // Stays 0 if no page element is found, so a caller has to check for a width above 0 before
        // comparing with it.
        double pageWidth = 0;
        if (std::regex_search(boxes, match, std::regex("<page width=\"([0-9.]+)\""))) {
            pageWidth = std::stod(match[1]);
        }
        const std::regex word(
            "<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             it != std::sregex_iterator(); ++it) {
            // Keyed by the word itself: a word that occurs twice keeps the edge of its last
            // occurrence. Look up words that are unique on the page, such as "c17".
            rightEdges[(*it)[2]] = std::stod((*it)[1]);
        }
        return pageWidth;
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
        // A link annotation may lack an action or have one of another kind, such as a jump within
        // the document; those have no URI to collect.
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
    // The page tries this file twice, by its absolute address and by a relative path that climbs
    // out of the job folder.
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
    // Words that must appear show that the page was rendered and read back; without them the
    // missing secret would prove nothing.
    EXPECT_NE(text.find("visible"), std::string::npos);
    EXPECT_EQ(text.find("TOPSECRETWORDS"), std::string::npos);
    // A frame from the job folder does load, so the secret is kept out by where it lies and not
    // because frames fail in general.
    EXPECT_NE(text.find("INSIDEWORDS"), std::string::npos);
}

// A picture of 3,000 pixels is scaled down to the page: its right end, drawn black, is on it.
TEST_F(RealRendererTest, WidePictureFitsThePage) {
    // A 3000 by 60 pixel BMP (24 bits, rows padded to four bytes), light grey with its last 300
    // columns black.
    const uint32_t width = 3000, height = 60, rowBytes = (width * 3 + 3) / 4 * 4;
    // A row takes 3,000 * 3 = 9,000 bytes, already a multiple of four, so 60 rows make 540,000.
    const uint32_t pixelBytes = rowBytes * height;
    std::string bmp = "BM";
    // BMP numbers are stored with the lowest byte first: 54 becomes the bytes 36 00 00 00.
    auto put32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Thirteen values of four bytes and the two letters "BM" make the 54 header bytes, which is
    // also the offset of the pixels. Two 16-bit fields share one value: 1 plane in the lower half
    // and 24 bits per pixel in the upper.
    for (uint32_t v : {54 + pixelBytes, 0u, 54u, 40u, width, height, 1u | (24u << 16), 0u,
                       pixelBytes, 2835u, 2835u, 0u, 0u}) {
        put32(v);
    }
    // Zero bytes are black. The loop paints pixels 0 to 2,699 grey and leaves the last 300 as they
    // are.
    std::string row(rowBytes, '\0');
    for (uint32_t x = 0; x < width - 300; ++x) row.replace(x * 3, 3, "\xC0\xC0\xC0");
    for (uint32_t y = 0; y < height; ++y) bmp += row;
    test_support::WriteFile(job_ / "wide.bmp", bmp);

    std::string page;
    // The head leaves the body open, so the test adds its content and the closing tags itself.
    mail::AppendPageHead(page, "wide");
    page += "<img src=\"wide.bmp\" width=\"3000\" height=\"60\"></body></html>";
    ASSERT_TRUE(Render(page)) << error_;
    const std::string pgm = test_support::CommandOutput("pdftoppm -r 36 -gray -f 1 -l 1 '" +
                                                        output_.string() + "' 2>/dev/null");
    ASSERT_EQ(pgm.rfind("P5", 0), 0u);
    size_t dark = 0;
    size_t light = 0;
    // The header ("P5", width, height, 255) ends at the fourth white-space run.
    size_t pixels = 0;
    // In "P5\n298 421\n255\n" the four passes stop at 298, at 421, at 255 and at the first pixel.
    for (int field = 0; field < 4; ++field) {
        pixels = pgm.find_first_of(" \n", pixels);
        pixels = pgm.find_first_not_of(" \n", pixels);
    }
    for (size_t i = pixels; i < pgm.size(); ++i) {
        // Where char is signed, the grey 0xC0 would be -64 and count as dark without this cast.
        const auto value = static_cast<unsigned char>(pgm[i]);
        // Each comparison adds 0 or 1. The grey of the picture, 0xC0, falls into the light range,
        // while white paper at 0xFF counts as neither. A picture cut off at the page edge would
        // lose its black end and leave dark at 0.
        dark += value < 0x40;
        light += value >= 0xA0 && value <= 0xD0;
    }
    EXPECT_GT(light, 0u);
    EXPECT_GT(dark, 0u);
}

// A table of 18 columns of long words fits the page: the first word of its last column lies on
// it.
TEST_F(RealRendererTest, WideTableFitsThePage) {
    std::string page;
    mail::AppendPageHead(page, "wide");
    page += "<table border=\"1\"><tr>";
    for (int column = 0; column < 18; ++column) {
        // The columns start with c0 to c17, words that can be looked up one by one; the long value
        // offers no space to wrap at.
        page += "<td>c" + std::to_string(column) + " holds_a_long_unbroken_value</td>";
    }
    page += "</tr></table></body></html>";
    ASSERT_TRUE(Render(page)) << error_;
    std::map<std::string, double> rightEdges;
    const double pageWidth = WordsRightEdges(rightEdges);
    ASSERT_GT(pageWidth, 0);
    // Checked first because operator[] would add a missing word with the edge 0, which passes the
    // comparison below.
    ASSERT_TRUE(rightEdges.count("c17"));
    EXPECT_LT(rightEdges["c17"], pageWidth);
}

// A 600-pixel layout table of two 300-pixel columns keeps its columns side by side.
TEST_F(RealRendererTest, LayoutTablesKeepTheirWidth) {
    std::string page;
    mail::AppendPageHead(page, "news");
    page +=
        "<table width=\"600\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
        "<td width=\"300\">LEFTCOLUMN with a story</td>"
        "<td width=\"300\">RIGHTCOLUMN https://example.com/a/long/link/without/any/break</td>"
        "</tr></table></body></html>";
    ASSERT_TRUE(Render(page)) << error_;
    const std::string boxes = test_support::CommandOutput("pdftotext -bbox -f 1 -l 1 '" +
                                                          output_.string() + "' - 2>/dev/null");
    // Gives the left edge of the word's first occurrence, or -1 if it isn't there. The word goes
    // into the pattern unescaped, so it must hold no regex characters.
    auto leftOf = [&boxes](const std::string& word) {
        std::smatch match;
        std::regex_search(boxes, match,
                          std::regex("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>"));
        return match.empty() ? -1.0 : std::stod(match[1]);
    };
    const double left = leftOf("LEFTCOLUMN");
    const double right = leftOf("RIGHTCOLUMN");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    // The renderer draws a pixel as some 0.58 points: 300 pixels are about 170.
    EXPECT_GT(right - left, 150);
}

}  // namespace
