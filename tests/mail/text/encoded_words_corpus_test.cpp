/*
 * Runs DecodeHeaderText over header fields of real messages from a corpus folder. RawHeaderValue
 * cuts the field out of the message and unfolds it without decoding, and the table gives the UTF-8
 * text expected afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mail/text/encoded_words.h"
#include "mail/text/text_helpers.h"
#include "tests/test_support.h"

namespace {

// The raw value of the first header field of that name in the message's header block, unfolded.
std::string RawHeaderValue(const std::string& message, const std::string& name) {
    // The colon is part of the search text, so "From" cannot match a longer field name that merely
    // starts with it.
    const std::string lowerName = mail::ToLowerAscii(name) + ":";
    size_t line = 0;
    while (line < message.size()) {
        size_t next = message.find('\n', line);
        // A last line without a line end runs to the end of the message; line then becomes size +
        // 1 and the loop stops.
        if (next == std::string::npos) next = message.size();
        const std::string_view text = std::string_view(message).substr(line, next - line);
        if (mail::TrimSpaceView(text).empty()) break;  // end of the header block
        if (mail::StartsWithNoCase(text, lowerName)) {
            std::string value(text.substr(lowerName.size()));
            // A following line that starts with a blank or tab continues the value. It is appended
            // with that blank, so "a\r\n b" becomes "a\r b" and, once the CR is erased, "a b".
            while (next + 1 < message.size() &&
                   (message[next + 1] == ' ' || message[next + 1] == '\t')) {
                const size_t end = message.find('\n', next + 1);
                value += message.substr(
                    next + 1, (end == std::string::npos ? message.size() : end) - next - 1);
                next = end == std::string::npos ? message.size() : end;
            }
            std::erase(value, '\r');
            return mail::TrimSpace(value);
        }
        line = next + 1;
    }
    // Reached when the field is absent or the header block ends first.
    return {};
}

TEST(DecodeHeaderTextCorpus, RealHeadersDecodeAsMailReadersShowThem) {
    const std::filesystem::path corpus = test_support::CorpusFolder();
    if (!std::filesystem::exists(corpus)) POSTREL_SKIP_OR_FAIL("no mail corpus at " << corpus);
    const struct {
        const char* file;
        const char* header;
        std::string expected;
    } cases[] = {
        {"eml/parser-suite-thirdparty/010.eml", "Subject",
         "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"},
        // A character cut between two Q words.
        {"msg/samples/UTF-8_Test.eml", "From",
         "\xE8\xA8\xAD\xE5\x82\x99\xE4\xBA\x88\xE7\xB4\x84system\xE3\x82\xB7\xE3\x82\xB9\xE3\x83"
         "\x86\xE3\x83\xA0 <system@example.com>"},
        {"msg/samples/TestWithAttachmentsAndInlines.eml", "From",
         "M\xC3\xBCller Peter <Peter.Mueller@domain.ch>"},
        {"msg/samples/TestWithInlineHavingContentDisposition.eml", "To",
         "Br\xC3\xBCller Peter <Peter.Mueller@domain.ch>"},
        {"msg/samples/EmailWithISO_8859_1_From.eml", "From",
         "Some \xC3\x9Ftring <some@example.com>\""},
    };
    for (const auto& c : cases) {
        const std::string message = test_support::ReadFile(corpus / c.file);
        // Without this an empty message would look like a decoding error, as its header value
        // would be empty too.
        ASSERT_FALSE(message.empty()) << c.file;
        EXPECT_EQ(mail::DecodeHeaderText(RawHeaderValue(message, c.header)), c.expected)
            << c.file << " " << c.header;
    }
}

}  // namespace
