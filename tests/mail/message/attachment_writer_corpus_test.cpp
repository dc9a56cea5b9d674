// Writes every attachment of every message of the shared mail corpus by both routes, and checks
// that our streaming decode of the raw body gives what the MIME library decodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "mail/attachments/base64_span.h"
#include "mail/message/attachment_writer.h"
#include "mail/message/message_loader.h"
#include "mail/mime/mime_part_walk.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::AttachmentWriteResult;
using mail::MimePartRecord;

// Each message is taken twice. The first loop goes through the attachments the library lists and
// compares files with its decoding; the second writes each part found by the walk straight from
// the raw text, whether or not the library lists it.
TEST(AttachmentWriterCorpus, BothRoutesWriteEveryAttachment) {
    const auto files = test_support::CorpusEmlFiles();
    if (files.empty())
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder());
    test_support::TempFolder tmp;
    // The three counters record how often each kind of check really ran, since the loops skip much
    // with continue.
    size_t libraryWrites = 0;
    size_t rawCopies = 0;
    size_t base64Compared = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        mail::LoadedMessage loaded;
        if (!mail::LoadMessageFile(file, loaded)) continue;
        const std::string& text = loaded.text;
        std::vector<MimePartRecord> topLevel;
        mail::ScanTopLevelAttachments(text, topLevel);
        std::vector<MimePartRecord> walked;
        mail::CollectMimeParts(text, walked);
        // Only when both counts agree can index n mean the same attachment in the scan and in the
        // library. Otherwise topLevel[n] might be another part or lie past the end, so the code
        // below tests this flag before it uses the index.
        const bool linesUp = topLevel.size() == loaded.message.attachmentCount();

        for (size_t n = 0; n < loaded.message.attachmentCount(); ++n) {
            AttachmentWriteResult result;
            std::string name;
            const bool written =
                mail::WriteAttachmentToFile(loaded.message, static_cast<int32_t>(n), text, topLevel,
                                            linesUp, tmp / "lib", name, result);
            ASSERT_TRUE(written) << "attachment " << n << ": " << result.error_text;
            ++libraryWrites;
            EXPECT_EQ(fs::file_size(tmp / "lib"), result.bytes_written);
            // A raw copy is not meant to be compared with the library's output, so only its size
            // has been checked by now.
            if (result.raw_copy) {
                ++rawCopies;
                continue;
            }
            // The file holds what the library decodes.
            std::ostringstream decoded;
            std::string ignored;
            // The library's call counts attachments from 1, WriteAttachmentToFile from 0.
            loaded.message.WriteAttachment(n + 1, decoded, ignored);
            // A plain comparison inside EXPECT_TRUE keeps whole binary files out of the failure
            // message, which EXPECT_EQ would print.
            EXPECT_TRUE(test_support::ReadFile(tmp / "lib") == decoded.str()) << n;

            // A clean base64 body of the same part decodes to the same bytes on the raw route.
            if (!linesUp || !topLevel[n].base64) continue;
            // The two scans give separate records, so the part is matched by where its body
            // starts. A start of 0 is not accepted as a match.
            const auto same = std::find_if(walked.begin(), walked.end(), [&](const auto& part) {
                return part.bodyStart == topLevel[n].bodyStart && part.bodyStart > 0;
            });
            if (same == walked.end()) continue;
            // A negative size marks a body this check does not take as clean base64; the two
            // decoders need not agree on such input.
            if (mail::Base64DecodedSize(text, same->bodyStart, same->bodyLength) < 0) continue;
            ASSERT_TRUE(mail::WriteBodySpanToFile(text, *same, tmp / "raw", result));
            EXPECT_TRUE(test_support::ReadFile(tmp / "raw") == decoded.str()) << n;
            ++base64Compared;
        }

        for (const auto& part : walked) {
            AttachmentWriteResult result;
            const bool written = mail::WriteBodySpanToFile(text, part, tmp / "raw", result);
            // An encoding the writer does not know must be refused with this exact text, not
            // written out undecoded.
            if (part.encoding == mail::kEncodingOther) {
                EXPECT_FALSE(written);
                EXPECT_EQ(result.error_text, "unsupported Content-Transfer-Encoding");
                continue;
            }
            ASSERT_TRUE(written) << part.fileName;
            EXPECT_EQ(fs::file_size(tmp / "raw"), result.bytes_written);
            // Checks the count of bytes written against the encoded span, so a decode that stopped
            // early is noticed even for parts the first loop never compared.
            if (part.base64) {
                EXPECT_TRUE(mail::IsBase64Complete(text, part.bodyStart, part.bodyLength,
                                                   result.bytes_written))
                    << part.fileName;
            }
        }
    }
    // Without these, a corpus in which no message loads, or none has a base64 attachment, would
    // pass with nothing compared.
    EXPECT_GT(libraryWrites, 0u);
    EXPECT_GT(rawCopies, 0u);
    EXPECT_GT(base64Compared, 0u);
}

}  // namespace
