/*
 * Checks the parts of a batch job that need no runner: the engine options of one call, the
 * shortened path for the status line and the copy from the settings record.
 */
#include "shell/batch_job.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BatchJob, EngineOptionsOfOneCall) {
    struct Case {
        int32_t format;
        int32_t attachMode;
        bool combined;
        uint32_t engineFormat;
        uint32_t engineAttach;
    };
    // Formats and attachment modes 0 to 2 pass through; 3, 7, 5 and -1 lie outside and fall back
    // to 0.
    const Case cases[] = {
        {0, 0, false, 0, 0}, {1, 1, true, 1, 1},    {2, 2, false, 2, 2},
        {3, 3, true, 0, 0},  {-1, -1, false, 0, 0}, {7, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        shell::MailRunOptions mail;
        mail.format = c.format;
        mail.attachMode = c.attachMode;
        mail.includeImages = false;
        mail.pageBreak = true;
        const ConversionOptions options = shell::EngineOptions(mail, c.combined);
        EXPECT_EQ(options.format, c.engineFormat);
        EXPECT_EQ(options.attachmentMode, c.engineAttach);
        // The mode follows the combined argument; mail.outputMode is not set here.
        EXPECT_EQ(options.outputMode, c.combined ? 1 : 0);
        EXPECT_FALSE(options.includeImages);
        EXPECT_TRUE(options.pageBreak);
        EXPECT_EQ(options.progress, nullptr);
        EXPECT_EQ(options.progressUser, nullptr);
    }
}

TEST(BatchJob, StatusLineShowsTheLast70Characters) {
    const std::string seventy = "/" + std::string(69, 'a');
    EXPECT_EQ(shell::ShortenedForStatus(seventy).size(), 70u);
    // With 71 characters the first one, "x", is dropped.
    EXPECT_EQ(shell::ShortenedForStatus("x" + seventy),
              std::u16string(u"/") + std::u16string(69, u'a'));
    // Characters, not bytes or UTF-16 units: a character outside the BMP stays whole.
    const std::u16string tail =
        shell::ShortenedForStatus("/" + std::string(80, 'b') + "/\xF0\x9F\x93\xA7.eml");
    // The text has 87 characters, of which the last 70 stay. The one outside the BMP takes two
    // UTF-16 units, hence 71 units, and with ".eml" it fills the last 6.
    EXPECT_EQ(tail.size(), 71u);
    EXPECT_EQ(tail.substr(tail.size() - 6), u"\U0001F4E7.eml");
}

TEST(BatchJob, FromSettingsCopiesTheRecord) {
    app::SettingsRecord record;
    record.eml_format = 2;
    record.eml_output_mode = 0;
    record.mail_attach_mode = 1;
    record._case = 1;
    record.usePrefix = true;
    record.prefix = u"p";
    // Output mode 0 in the record makes the job not combined. The merged name is checked although
    // this test does not set it, so it pins the record's default.
    const auto job = shell::BatchJob::FromSettings(record, {"/m/a.eml"}, {false, "/out"}, true);
    EXPECT_FALSE(job.combined());
    EXPECT_TRUE(job.keepFolderStructure);
    EXPECT_EQ(job.mail.format, 2);
    EXPECT_EQ(job.mail.attachMode, 1);
    EXPECT_EQ(job.naming.mergedName, u"combined.pdf");
    EXPECT_EQ(job.naming.letterCase, 1);
    EXPECT_EQ(job.naming.prefix, u"p");
    EXPECT_EQ(job.files.size(), 1u);
}

}  // namespace
