// Attachments saved beside an HTML output hold the bytes their message carries.

#include <gtest/gtest.h>

#include <string>

#include "mail/engine/engine.h"
#include "tests/mail/engine/job_folders.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

// Every byte value, three times: 768 bytes in uuencode lines of 45 bytes.
std::string AllBytes() {
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

std::string Uuencode(std::string_view bytes, std::string_view name) {
    const auto digit = [](unsigned value) { return static_cast<char>(value ? value + 32 : '`'); };
    std::string text = "begin 644 " + std::string(name) + "\n";
    for (size_t at = 0; at < bytes.size(); at += 45) {
        const std::string_view line = bytes.substr(at, 45);
        text += digit(static_cast<unsigned>(line.size()));
        for (size_t i = 0; i < line.size(); i += 3) {
            unsigned group = 0;
            for (size_t k = 0; k < 3; ++k) {
                const unsigned byte =
                    i + k < line.size() ? static_cast<unsigned char>(line[i + k]) : 0;
                group = group << 8 | byte;
            }
            for (int shift = 18; shift >= 0; shift -= 6) text += digit((group >> shift) & 63);
        }
        text += "\n";
    }
    return text + "`\nend\n";
}

// The attached message as it stands in the outer one, up to the line break that belongs to the
// next delimiter line.
const std::string kInner =
    "From: Ann <ann@x.org>\nSubject: inner\nContent-Type: text/plain; charset=utf-8\n"
    "Content-ID: part1\n\nHello inside\n\n";

// The message; with a damaged header line, it is loaded only after repair.
std::string MessageText(bool damaged) {
    return "From: a@x.org\nTo: b@x.org\n" + std::string(damaged ? "X broken line\n" : "") +
           "Subject: files\nMIME-Version: 1.0\n"
           "Content-Type: multipart/mixed; boundary=m\n\n"
           "--m\nContent-Type: text/plain\n\nbody text\n"
           "--m\nContent-Type: application/octet-stream; name=data.bin\n"
           "Content-Disposition: attachment; filename=data.bin\n"
           "Content-Transfer-Encoding: x-uuencode\n\n" +
           Uuencode(AllBytes(), "data.bin") +
           "--m\nContent-Type: text/plain; name=notes.txt\n"
           "Content-Disposition: attachment; filename=notes.txt\n\nline one\nline two\n"
           "--m\nContent-Type: message/rfc822; name=inner.eml\n"
           "Content-Disposition: attachment; filename=inner.eml\n\n" +
           kInner + "\n--m--\n";
}

class SavedAttachments : public ::testing::TestWithParam<bool> {};

TEST_P(SavedAttachments, KeepTheBytesOfTheirSource) {
    TempFolder tmp;
    ScopedEnvironment tmpdir{"TMPDIR", tmp.path().string()};
    const fs::path input = tmp / "message.eml";
    test_support::WriteFile(input, MessageText(GetParam()));
    const fs::path output = tmp / "message.html";
    ConversionOptions options;
    options.format = 1;
    ASSERT_TRUE(ConvertMessageFile(input.c_str(), output.c_str(), options, nullptr))
        << GetLastEngineError();
    const fs::path folder = tmp / "message_attachments";
    EXPECT_EQ(test_support::ReadFile(folder / "data.bin"), AllBytes()) << "uuencode decoded";
    EXPECT_EQ(test_support::ReadFile(folder / "notes.txt"), "line one\nline two")
        << "LF line ends stay LF";
    // The repair rebuilds the Content-Type lines of the parts, not those of an attached message.
    EXPECT_EQ(test_support::ReadFile(folder / "inner.eml"), kInner)
        << "an attached message is saved as its own source text";
    const std::string page = test_support::ReadFile(output);
    EXPECT_EQ(page.find("could not be saved"), std::string::npos);
    EXPECT_NE(page.find("(17 B)"), std::string::npos) << "the listed size is the saved one";
    EXPECT_EQ(JobFoldersLeft(tmp.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(AsReadAndRepaired, SavedAttachments, ::testing::Bool());

}  // namespace
