/*
 * Checks the HTML list of attachments that WriteAttachmentsSection appends to a page. The fixture
 * loads one message with three attachments, and the options decide whether they are just named,
 * linked by placeholder or linked to saved files. When staging is on, FakeStager sets the outcome
 * of each attachment, and the entries collected in the link context show what was passed on.
 */
#include "mail/page/attachments_section.h"

#include <gtest/gtest.h>

#include "mail/message/message_loader.h"

namespace {

using mail::AttachmentLinkEntry;

// The attachments are numbered from 0. The first decodes from "QUJD" to three bytes, the second
// has markup in its name, and the third has a name made of one invisible character and a body of
// five bytes.
const char* kThreeAttachments =
    "From: a@x.org\r\nMIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
    "--b\r\nContent-Type: text/plain\r\n\r\nHello\r\n"
    "--b\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; "
    "filename=\"a.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\nQUJD\r\n"
    "--b\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; "
    "filename=\"<b>&amp.txt\"\r\n\r\nxyz\r\n"
    "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
    "filename=\"\xE2\x80\xAE\"\r\n\r\n12345\r\n"
    "--b--\r\n";

// Stages the attachments as the plan says: by attachment number, embedded / folder / failed.
class FakeStager : public mail::AttachmentStager {
public:
    explicit FakeStager(const std::string& plan) : plan_(plan) {}
    void Stage(const mail::MimeMessage&, AttachmentLinkEntry& entry) override {
        // The plan needs one character for each attachment: x fails, f goes to the folder, and any
        // other letter counts as embedded.
        char what = plan_[static_cast<size_t>(entry.attachmentNumber)];
        entry.status = what == 'x' ? mail::kStagingFailed : mail::kStaged;
        entry.inFolder = what == 'f';
        entry.link =
            what == 'f' ? "./out_attachments/file" + std::to_string(entry.attachmentNumber) : "";
        // Sizes of 1298 and up show as 1.3 KB and can't be confused with the real 3 or 5 bytes. A
        // failed entry keeps the size it came with.
        if (entry.status == mail::kStaged) entry.size = 1298 + entry.attachmentNumber;
    }

private:
    // Held by reference so that a test can change its plan between two runs of the same stager.
    // The string has to outlive the stager, so a temporary must not be passed.
    const std::string& plan_;
};

class AttachmentsSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mail::LoadMessageText(kThreeAttachments, loaded_)) << loaded_.error;
        // Points into loaded_, so it is set after loading, and both members live as long as the
        // fixture.
        options_.messageText = &loaded_.text;
        options_.extraTextParts = true;
    }
    std::string Section() {
        std::string fragment;
        mail::WriteAttachmentsSection(fragment, loaded_.message, options_, "");
        return fragment;
    }
    mail::LoadedMessage loaded_;
    mail::PageOptions options_;
    mail::LinkContext links_;
};

TEST_F(AttachmentsSectionTest, NamesOnly) {
    options_.linkContext = &links_;  // mode 2 ignores it
    std::string section = Section();
    EXPECT_NE(section.find("<strong>Attachments:</strong>"), std::string::npos);
    EXPECT_NE(
        section.find("<li style=\"page-break-inside:avoid;\">a.pdf <span style=\"color:#888;\">("),
        std::string::npos);
    EXPECT_NE(section.find("&lt;b&gt;&amp;amp.txt"), std::string::npos);
    // Cleaning leaves this name empty, and the word "attachment" takes its place.
    EXPECT_NE(section.find(">attachment <span"), std::string::npos);  // only invisible characters
    EXPECT_EQ(section.find("<a href"), std::string::npos);
    EXPECT_EQ(section.find("embedded in this PDF"), std::string::npos);
    EXPECT_TRUE(links_.entries.empty());
}

TEST_F(AttachmentsSectionTest, PdfOutputUsesPlaceholders) {
    std::string plan = "efx";
    links_.linkToken = std::string(32, 'a');
    links_.messageNumber = 3;
    options_.attachmentMode = mail::kAttachmentModeEmbed;
    options_.linkContext = &links_;
    FakeStager stager(plan);
    options_.stager = &stager;
    std::string section = Section();
    const std::string token = std::string(32, 'a');
    // A placeholder is written for the embedded and for the folder-bound attachment alike. The
    // failed one gets a message and no link.
    EXPECT_NE(section.find("<a href=\"https://att-" + token + ".invalid/3/0\""), std::string::npos);
    EXPECT_NE(section.find("<a href=\"https://att-" + token + ".invalid/3/1\""), std::string::npos);
    EXPECT_EQ(section.find(".invalid/3/2"), std::string::npos);
    EXPECT_NE(section.find("(could not be saved)"), std::string::npos);
    EXPECT_NE(section.find("The files are embedded in this PDF."), std::string::npos);
    // The failed attachment has an entry as well, so the index of an entry equals the attachment
    // number in its link.
    ASSERT_EQ(links_.entries.size(), 3u);
    EXPECT_EQ(links_.entries[2].status, mail::kStagingFailed);
    // The entry keeps the name unescaped, since escaping belongs to the HTML alone.
    EXPECT_EQ(links_.entries[1].row.fileName, "<b>&amp.txt");

    // Only folder-bound attachments: no note.
    plan = "fff";
    links_.entries.clear();
    EXPECT_EQ(Section().find("embedded in this PDF"), std::string::npos);
}

TEST_F(AttachmentsSectionTest, HtmlOutputLinksTheSavedFiles) {
    std::string plan = "fef";
    options_.attachmentMode = mail::kAttachmentModeEmbed;
    options_.linkContext = &links_;
    options_.linkToSavedFiles = true;
    FakeStager stager(plan);
    options_.stager = &stager;
    std::string section = Section();
    // The address is the link the stager stored in the entry, not a placeholder. The embedded
    // attachment has an empty link and is listed without one.
    EXPECT_NE(section.find("<a href=\"./out_attachments/file0\""), std::string::npos);
    EXPECT_NE(section.find("<a href=\"./out_attachments/file2\""), std::string::npos);
    EXPECT_EQ(section.find("file1"), std::string::npos);
    EXPECT_EQ(section.find("embedded in this PDF"), std::string::npos);
}

// Listed by name only, the sizes are those of the message text; once staged, a body has been
// decoded and its size is the one shown.
TEST_F(AttachmentsSectionTest, StagedAttachmentsShowTheirDecodedSize) {
    EXPECT_NE(Section().find("a.pdf <span style=\"color:#888;\">(3 B)</span>"), std::string::npos);
    std::string plan = "efx";
    links_.linkToken = std::string(32, 'a');
    options_.attachmentMode = mail::kAttachmentModeEmbed;
    options_.linkContext = &links_;
    FakeStager stager(plan);
    options_.stager = &stager;
    std::string section = Section();
    // 1298 bytes divided by 1024 is about 1.27, shown as 1.3 KB. The same attachment showed 3 B
    // above, when no stager was set.
    EXPECT_NE(section.find("a.pdf</a> <span style=\"color:#888;\">(1.3 KB)</span>"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("txt</a> <span style=\"color:#888;\">(1.3 KB)</span>"),
              std::string::npos);
    // The attachment that could not be staged keeps the size of its text.
    EXPECT_NE(section.find("<span style=\"color:#888;\">(5 B)</span> <span style=\"color:#a00;\">"),
              std::string::npos)
        << section;
}

TEST(AttachmentsSection, NothingWithoutAttachments) {
    mail::LoadedMessage loaded;
    ASSERT_TRUE(mail::LoadMessageText("From: a@x.org\r\n\r\nplain\r\n", loaded));
    std::string fragment = "x";
    mail::WriteAttachmentsSection(fragment, loaded.message, mail::PageOptions{}, "");
    // Not even an empty heading is added, so the caller can append the section without checking
    // for attachments first.
    EXPECT_EQ(fragment, "x");
}

}  // namespace
