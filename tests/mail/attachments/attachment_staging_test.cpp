/*
 * Takes attachments through staging on a real temporary folder: a temporary path is handed out,
 * the file is written, and staging decides between embedding and the attachments folder.
 * Revalidation may then fail files that changed, and the commit moves the folder-bound ones into
 * place. StagingContext carries the state between these steps: the grid of records by message and
 * attachment, the chosen folder name and the counters. Since names and links are settled at
 * staging but the folder is made only at commit, the tests check both moments, and often the
 * summary line too.
 */
#include "mail/attachments/attachment_staging.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mail/attachments/attachment_folder.h"
#include "mail/attachments/staged_commit.h"
#include "mail/engine/engine.h"
#include "mail/engine/engine_settings.h"
#include "mail/engine/staged_files_log.h"
#include "mail/page/page_options.h"
#include "mail/text/utf8.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::StagedAttachmentRecord;
using mail::StagingContext;
using test_support::ReadFile;
using test_support::ScopedEnvironment;
using test_support::TempFolder;
using test_support::WriteFile;

// 64-bit, so that products such as 200 * kMiB and sizes above 2 GiB do not overflow.
constexpr int64_t kMiB = int64_t{1} << 20;

// Global because the sink is a plain function pointer, which cannot carry a reference to the
// fixture.
std::vector<std::string> g_lines;
void CollectLine(const char*, const char* text) { g_lines.emplace_back(text); }

// A staged slot, looked up afresh at each use: staging more attachments of a message may move
// the records of the earlier ones.
struct SlotRef {
    const StagingContext* context;
    size_t message;
    size_t attachment;
    // Indexes without a bounds check, so the slot must already have been made by GetStagedSlot.
    const StagedAttachmentRecord* operator->() const { return &context->grid[message][attachment]; }
};

// Every staging setting unset, the engine log collected.
class StagingTest : public ::testing::Test {
protected:
    // Makes the output folder but not the attachment root, which MakeTempAttachmentPath has to
    // create. The collected lines are global and would otherwise carry over from the test before.
    void SetUp() override {
        fs::create_directories(output_);
        context_.attachmentRoot = tmp_ / "job_1" / "att";
        context_.outputPath = output_ / "mail.pdf";
        g_lines.clear();
        SetEngineLogSink(&CollectLine);
    }
    // Takes the sink off again so that later tests do not add to g_lines.
    void TearDown() override { SetEngineLogSink(nullptr); }

    // Stages one attachment as the staging driver does: a temporary path, the file written,
    // then the decision. A negative size makes a sparse file of -size bytes.
    SlotRef Stage(int32_t m, int32_t a, const std::string& name, const std::string& bytes,
                  int64_t sparseSize = -1) {
        StagedAttachmentRecord& slot = mail::GetStagedSlot(context_, m, a);
        // Revalidation and the summary line pass over slots without this mark.
        slot.resolved = true;
        const int64_t size = sparseSize >= 0 ? sparseSize : static_cast<int64_t>(bytes.size());
        const fs::path temp = mail::MakeTempAttachmentPath(context_, m, a, size);
        const SlotRef ref{&context_, static_cast<size_t>(m), static_cast<size_t>(a)};
        // No path means that there was no room or no folder. The failure goes into the record and
        // no file is written.
        if (temp.empty()) {
            mail::FailStagedAttachment(temp, slot);
            return ref;
        }
        WriteFile(temp, bytes);
        // Extends the file without writing its bytes, which keeps cases of 64 MiB and more quick.
        if (sparseSize >= 0) fs::resize_file(temp, static_cast<uintmax_t>(sparseSize));
        mail::StageAttachment(context_, m, a, name, temp, size, slot);
        return ref;
    }

    ScopedEnvironment freeSpace_{"MAILVANE_FREE_SPACE_MB", std::nullopt};
    ScopedEnvironment embedLimit_{"MAILVANE_EMBED_MAX_MB", std::nullopt};
    ScopedEnvironment dropStaged_{"MAILVANE_DROP_STAGED", std::nullopt};
    TempFolder tmp_;
    // Built from tmp_, so it has to be declared after it.
    fs::path output_ = tmp_ / "out";
    StagingContext context_;
};

TEST_F(StagingTest, PerFileAttachmentsAreNamedAtStagingAndMovedAtCommit) {
    context_.alwaysToFolder = true;
    // The second name equals the first when case is ignored, so it gets " (2)" before its
    // extension. The link writes that blank as %20, while the file on disk keeps it.
    const auto first = Stage(0, 0, "report.pdf", "first");
    const auto second = Stage(0, 1, "Report.PDF", "second");
    const auto odd = Stage(0, 2, "a/b:c?.pdf", "odd");

    EXPECT_EQ(first->status, mail::kStaged);
    EXPECT_TRUE(first->inFolder);
    EXPECT_EQ(first->tempPath, context_.attachmentRoot / "0_0.part");
    EXPECT_EQ(first->size, 5);
    EXPECT_EQ(first->link, "./mail_attachments/report.pdf");
    EXPECT_EQ(second->link, "./mail_attachments/Report%20(2).PDF");
    EXPECT_EQ(odd->link, "./mail_attachments/a_b_c_.pdf");
    EXPECT_EQ(context_.folderName, "mail_attachments");
    EXPECT_EQ(context_.outputDir, output_);
    EXPECT_TRUE(context_.sameVolume);
    // Named, but not made: a conversion whose output fails leaves no folder behind.
    EXPECT_FALSE(fs::exists(context_.folderPath));

    // The entry used for links receives its own set of the staged values, which must agree with
    // the record.
    mail::AttachmentLinkEntry entry;
    mail::CopyStagedResult(context_.grid[0][1], entry);
    EXPECT_EQ(entry.status, mail::kStaged);
    EXPECT_EQ(entry.tempPath, second->tempPath);
    EXPECT_EQ(entry.size, 6);
    EXPECT_TRUE(entry.inFolder);
    EXPECT_EQ(entry.link, second->link);

    // The return value is the number of files that newly failed, so 0 means that all three are
    // still as they were staged.
    EXPECT_EQ(mail::RevalidateStagedFiles(context_), 0);
    mail::CommitStagedAttachments(context_);
    const fs::path folder = output_ / "mail_attachments";
    EXPECT_EQ(ReadFile(folder / "report.pdf"), "first");
    EXPECT_EQ(ReadFile(folder / "Report (2).PDF"), "second");
    EXPECT_EQ(ReadFile(folder / "a_b_c_.pdf"), "odd");
    // The file is moved rather than copied, so nothing is left at the temporary path.
    EXPECT_FALSE(fs::exists(first->tempPath));
    EXPECT_EQ(context_.moved, 3);
    EXPECT_EQ(context_.moveFailed, 0);

    mail::LogAttachmentFiles(context_, 1, 0, "mailvane");
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0],
              "mailvane: attachments files: mode=1 format=0 messages=1 rows=3 staged=3 failed=0 "
              "to_folder=3 moved=3 move_failed=0");
}

TEST_F(StagingTest, AttachmentsFolderNameChoice) {
    struct Case {
        const char* output;  // below the output folder
        std::vector<std::string> existing;
        const char* folderName;
    };
    // Only the last extension is dropped, so "Report.final.pdf" gives "Report.final". A leading
    // dot does not start an extension, which is why ".pdf" stays whole.
    const Case cases[] = {
        {"mail.pdf", {}, "mail_attachments"},
        {"mail.pdf", {"mail_attachments"}, "mail_attachments (2)"},
        // A file, or a dangling link, of the name counts as taken just as a folder does.
        {"mail.pdf",
         {"mail_attachments", "mail_attachments (2)*", "mail_attachments (3)@"},
         "mail_attachments (4)"},
        {"mail", {}, "mail_attachments"},
        {".pdf", {}, ".pdf_attachments"},
        {"Report.final.pdf", {}, "Report.final_attachments"},
        {"r\xC3\xA9sum\xC3\xA9.html", {}, "r\xC3\xA9sum\xC3\xA9_attachments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        TempFolder out;
        // Taken by value because the marker at the end is cut off: '*' asks for a file, '@' for a
        // link, and no marker for a folder.
        for (std::string name : c.existing) {
            if (name.back() == '*') {
                name.pop_back();
                WriteFile(out / name, "x");
            } else if (name.back() == '@') {
                name.pop_back();
                // The target is never made. A check that follows links would find nothing here and
                // take the name to be free.
                fs::create_symlink(out / "nowhere", out / name);
            } else {
                fs::create_directory(out / name);
            }
        }
        StagingContext context;
        context.outputPath = out / c.output;
        ASSERT_TRUE(mail::ChooseAttachmentFolder(context));
        EXPECT_EQ(context.folderName, c.folderName);
        EXPECT_EQ(context.outputDir, out.path());
        EXPECT_EQ(context.folderPath, out / c.folderName);
        // Chosen once per conversion.
        fs::create_directory(context.folderPath);
        ASSERT_TRUE(mail::ChooseAttachmentFolder(context));
        EXPECT_EQ(context.folderName, c.folderName);
    }

    // Without an output path, or with one that ends in a slash, there is no file name to build on,
    // so the choice fails.
    StagingContext none;
    EXPECT_FALSE(mail::ChooseAttachmentFolder(none));
    none.outputPath = output_.string() + "/";
    EXPECT_FALSE(mail::ChooseAttachmentFolder(none));

    // A relative output path is taken from the working folder.
    StagingContext relative;
    // Choosing only settles a name, so this leaves nothing behind in the working folder.
    relative.outputPath = "some-output.pdf";
    ASSERT_TRUE(mail::ChooseAttachmentFolder(relative));
    EXPECT_EQ(relative.outputDir, fs::current_path());
    EXPECT_EQ(relative.folderName, "some-output_attachments");
}

TEST_F(StagingTest, AttachmentsFolderNameKeepsTo255Bytes) {
    std::string base;  // 120 two-byte characters: 240 bytes
    for (int i = 0; i < 120; ++i) base += "\xC3\xA9";

    // 2 + 240 bytes of name leave 243 for the base beside "_attachments": the cut at byte 243
    // falls inside a character and moves before it.
    StagingContext cut;
    cut.outputPath = output_ / ("xy" + base + "\xC3\xA9.pdf");
    ASSERT_TRUE(mail::ChooseAttachmentFolder(cut));
    // "_attachments" has 12 bytes, so 242 + 12 = 254, one below the limit, because half a
    // character cannot be used.
    EXPECT_EQ(cut.folderName, "xy" + base + "_attachments");
    EXPECT_TRUE(mail::IsWellFormedUtf8(cut.folderName));

    // The first name (252 bytes) is taken; " (2)" leaves 239 bytes, cut to 238.
    fs::create_directory(output_ / (base + "_attachments"));
    context_.outputPath = output_ / (base + ".pdf");
    ASSERT_TRUE(mail::ChooseAttachmentFolder(context_));
    // 119 whole characters make 238 bytes, and 238 + 12 + 4 = 254.
    EXPECT_EQ(context_.folderName, base.substr(0, 238) + "_attachments (2)");
    EXPECT_TRUE(mail::IsWellFormedUtf8(context_.folderName));
    fs::create_directory(context_.folderPath);  // the name can be made
}

TEST_F(StagingTest, EmbeddingLimitDecidesFolderOrEmbedding) {
    // PDF output in mode 0: embedded up to the limit (64 MiB), the folder above it.
    const auto exact = Stage(0, 0, "exact.bin", "", 64 * kMiB);
    const auto above = Stage(0, 1, "above.bin", "", 64 * kMiB + 1);
    EXPECT_EQ(exact->status, mail::kStaged);
    EXPECT_FALSE(exact->inFolder);
    // An embedded file has neither a link nor a name in the folder, as it never gets there.
    EXPECT_TRUE(exact->link.empty());
    EXPECT_TRUE(exact->folderFileName.empty());
    EXPECT_EQ(above->status, mail::kStaged);
    EXPECT_TRUE(above->inFolder);
    EXPECT_EQ(above->link, "./mail_attachments/above.bin");

    ScopedEnvironment limit("MAILVANE_EMBED_MAX_MB", "1");
    // The context holds the limit as a value, so a changed setting takes effect only once it is
    // read into it again.
    context_.embeddingLimit = mail::ReadEmbedMaxBytes();
    EXPECT_FALSE(Stage(0, 2, "small.bin", std::string(kMiB, 's'))->inFolder);
    EXPECT_TRUE(Stage(0, 3, "large.bin", std::string(kMiB + 1, 'l'))->inFolder);

    // Only folder-bound files move; embedded ones stay for the attachment pass.
    mail::CommitStagedAttachments(context_);
    // The two moved files are above.bin and large.bin, one staged under each limit.
    EXPECT_EQ(context_.moved, 2);
    EXPECT_TRUE(fs::exists(exact->tempPath));
    EXPECT_EQ(fs::file_size(output_ / "mail_attachments" / "above.bin"),
              static_cast<uintmax_t>(64 * kMiB + 1));
}

TEST_F(StagingTest, FreeSpaceSetting) {
    // Leading digits count and the rest is ignored, so "7MB" is 7, while negative numbers and
    // plain words give 0. Multiplication binds tighter than the shift: (120 * 1) << 20 is
    // 125829120 bytes.
    const std::pair<std::optional<std::string>, std::optional<uint64_t>> cases[] = {
        {"120", 120 * uint64_t{1} << 20}, {"0", 0}, {"-5", 0}, {"none", 0},
        {"7MB", 7 * uint64_t{1} << 20},
    };
    for (const auto& [value, expected] : cases) {
        ScopedEnvironment setting("MAILVANE_FREE_SPACE_MB", value);
        // Starts at 1 so that the cases expecting 0 prove that the value was written.
        uint64_t bytes = 1;
        // The empty folder would fail if the file system were asked, so success shows that the
        // setting alone answers.
        ASSERT_TRUE(mail::QueryFreeSpace("", mail::ReadFreeSpaceBytes(), bytes)) << *value;
        EXPECT_EQ(bytes, *expected) << *value;
    }
    // Unset, empty or 16 characters long: the file system answers, for a folder that exists.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("1234567890123456")}) {
        ScopedEnvironment setting("MAILVANE_FREE_SPACE_MB", value);
        uint64_t bytes = 0;
        const std::optional<uint64_t> configured = mail::ReadFreeSpaceBytes();
        EXPECT_TRUE(mail::QueryFreeSpace(tmp_.path(), configured, bytes));
        EXPECT_GT(bytes, 0u);
        // Without a usable setting the folder has to exist, so a missing or empty path is reported
        // as a failure instead of as no space.
        EXPECT_FALSE(mail::QueryFreeSpace(tmp_ / "missing", configured, bytes));
        EXPECT_FALSE(mail::QueryFreeSpace("", configured, bytes));
    }
}

TEST_F(StagingTest, NoFreeSpaceFailsEveryAttachmentAtTheTemporaryPath) {
    ScopedEnvironment setting("MAILVANE_FREE_SPACE_MB", "0");
    context_.freeSpaceBytes = mail::ReadFreeSpaceBytes();
    context_.alwaysToFolder = true;
    // Even an empty file fails, because 16 MiB must stay free beside it: 0 + 16 is more than 0.
    EXPECT_EQ(Stage(0, 0, "a.txt", "")->status, mail::kStagingFailed);
    EXPECT_EQ(Stage(0, 1, "b.txt", "bytes")->status, mail::kStagingFailed);
    // The attachment root was made before the space check, but no file was written into it.
    EXPECT_TRUE(fs::is_empty(context_.attachmentRoot));
    mail::CommitStagedAttachments(context_);
    // With nothing bound for it, the attachments folder is not made at all.
    EXPECT_FALSE(fs::exists(output_ / "mail_attachments"));
    // A null program name falls back to "mailvane" in the line.
    mail::LogAttachmentFiles(context_, 1, 1, nullptr);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0],
              "mailvane: attachments files: mode=1 format=1 messages=1 rows=2 staged=0 failed=2 "
              "to_folder=0 moved=0 move_failed=0");
}

TEST_F(StagingTest, FreeSpaceOfTheOutputVolumeCountsAllFolderBoundFiles) {
    ScopedEnvironment setting("MAILVANE_FREE_SPACE_MB", "120");
    context_.freeSpaceBytes = mail::ReadFreeSpaceBytes();
    context_.alwaysToFolder = true;
    // The output folder on another volume than the job folder.
    context_.volumeChecked = true;
    context_.sameVolume = false;

    const auto big = Stage(0, 0, "big.bin", "", 90 * kMiB);  // 90 + 16 <= 120
    EXPECT_EQ(big->status, mail::kStaged);
    // The output volume receives the files only at commit, so the bytes already promised to it are
    // added up here.
    EXPECT_EQ(context_.stagedBytes, static_cast<uint64_t>(90 * kMiB));
    // Asked for separately to show that the job volume has room. The failure that follows must
    // then come from the output volume, where 90 + 20 + 16 = 126 exceeds 120. Stage gets this same
    // path again, as it depends only on the indexes.
    const fs::path secondTemp = mail::MakeTempAttachmentPath(context_, 0, 1, 20 * kMiB);
    EXPECT_FALSE(secondTemp.empty());                            // 20 + 16 <= 120 on the job volume
    const auto small = Stage(0, 1, "small.bin", "", 20 * kMiB);  // 90 + 20 + 16 > 120
    EXPECT_EQ(small->status, mail::kStagingFailed);
    EXPECT_FALSE(small->inFolder);
    // A file refused at this point is deleted, and its size is not added to the total.
    EXPECT_FALSE(fs::exists(secondTemp));
    EXPECT_EQ(context_.stagedBytes, static_cast<uint64_t>(90 * kMiB));

    // On one volume the output folder is not checked: the file is already there.
    StagingContext same;
    same.attachmentRoot = context_.attachmentRoot;
    same.outputPath = context_.outputPath;
    same.alwaysToFolder = true;
    same.freeSpaceBytes = context_.freeSpaceBytes;
    StagedAttachmentRecord record;
    // The size comes from the argument, not from the file. 200 MiB is well over the 120 available,
    // so a check of the output volume would refuse it.
    mail::StageAttachment(same, 0, 1, "small.bin", big->tempPath, 200 * kMiB, record);
    EXPECT_TRUE(same.sameVolume);
    EXPECT_EQ(record.status, mail::kStaged);
    // The total is kept only when the volumes differ, since a move within one volume takes no
    // further space.
    EXPECT_EQ(same.stagedBytes, 0u);
}

TEST_F(StagingTest, TemporaryPathsAndStagingFailures) {
    EXPECT_EQ(mail::MakeTempAttachmentPath(context_, 3, 7, 10),
              context_.attachmentRoot / "3_7.part");
    EXPECT_TRUE(fs::is_directory(context_.attachmentRoot));
    // Negative indexes count as 0, and a negative size does not stop a path from being handed out.
    EXPECT_EQ(mail::MakeTempAttachmentPath(context_, -2, -1, -5),
              context_.attachmentRoot / "0_0.part");
    EXPECT_EQ(&mail::GetStagedSlot(context_, -1, -1), &mail::GetStagedSlot(context_, 0, 0));
    EXPECT_EQ(context_.grid.size(), 1u);
    // The grid grows on demand: slot (2, 4) brings it to three messages and gives the last one
    // five slots. A size of -1 marks a slot with nothing staged.
    EXPECT_EQ(mail::GetStagedSlot(context_, 2, 4).size, -1);
    EXPECT_EQ(context_.grid.size(), 3u);
    EXPECT_EQ(context_.grid[2].size(), 5u);

    // A job folder that cannot hold folders.
    StagingContext blocked;
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // the permissions are.
    WriteFile(tmp_ / "file", "x");
    blocked.attachmentRoot = tmp_ / "file" / "att";
    EXPECT_TRUE(mail::MakeTempAttachmentPath(blocked, 0, 0, 1).empty());
    StagingContext rootless;
    EXPECT_TRUE(mail::MakeTempAttachmentPath(rootless, 0, 0, 1).empty());

    // A negative size deletes the file; an empty path fails without one.
    const fs::path temp = mail::MakeTempAttachmentPath(context_, 0, 0, 1);
    WriteFile(temp, "x");
    StagedAttachmentRecord record;
    // Left-over values show that a failure clears the link and the folder flag instead of leaving
    // them as they were.
    record.link = "stale";
    record.inFolder = true;
    mail::StageAttachment(context_, 0, 0, "x.bin", temp, -1, record);
    EXPECT_EQ(record.status, mail::kStagingFailed);
    EXPECT_FALSE(record.inFolder);
    EXPECT_TRUE(record.link.empty());
    EXPECT_FALSE(fs::exists(temp));
    StagedAttachmentRecord empty;
    mail::StageAttachment(context_, 0, 0, "x.bin", "", 5, empty);
    EXPECT_EQ(empty.status, mail::kStagingFailed);

    // No folder name can be had: the file bound for it fails and is deleted.
    context_.alwaysToFolder = true;
    // This works only because no folder name has been chosen for context_ yet. One chosen earlier
    // would be kept, and the file would be staged.
    context_.outputPath = output_.string() + "/";
    const auto unnamed = Stage(0, 1, "y.bin", "y");
    EXPECT_EQ(unnamed->status, mail::kStagingFailed);
    EXPECT_FALSE(fs::exists(context_.attachmentRoot / "0" / "1.part"));
}

TEST_F(StagingTest, DroppedStagedFileIsFoundByRevalidation) {
    // The setting is the number of the staged file to lose, counted from 1, and 0 means none.
    // Leading digits count, so "2nd" is 2, while negative, non-numeric or 16-character values give
    // 0.
    const std::pair<std::optional<std::string>, int32_t> settings[] = {
        {std::nullopt, 0}, {"", 0},  {"0", 0},   {"-1", 0},
        {"x", 0},          {"3", 3}, {"2nd", 2}, {"1234567890123456", 0},
    };
    for (const auto& [value, number] : settings) {
        ScopedEnvironment setting("MAILVANE_DROP_STAGED", value);
        EXPECT_EQ(mail::ReadDropStaged(), number) << value.value_or("unset");
    }

    ScopedEnvironment setting("MAILVANE_DROP_STAGED", "1");
    // Has to be set before the first Stage call, because the file is dropped during staging.
    context_.dropStaged = mail::ReadDropStaged();
    context_.alwaysToFolder = true;
    const auto dropped = Stage(0, 0, "first.txt", "one");
    const auto kept = Stage(0, 1, "second.txt", "two");
    // Staged, but its file is gone at once.
    EXPECT_EQ(dropped->status, mail::kStaged);
    EXPECT_FALSE(fs::exists(dropped->tempPath));
    EXPECT_TRUE(fs::exists(kept->tempPath));

    // Revalidation is what notices the loss: it fails the record, clears its link and counts it.
    EXPECT_EQ(mail::RevalidateStagedFiles(context_), 1);
    EXPECT_EQ(dropped->status, mail::kStagingFailed);
    EXPECT_FALSE(dropped->inFolder);
    EXPECT_TRUE(dropped->link.empty());
    EXPECT_EQ(kept->status, mail::kStaged);
    // A record that has already failed is not counted a second time.
    EXPECT_EQ(mail::RevalidateStagedFiles(context_), 0);

    mail::CommitStagedAttachments(context_);
    EXPECT_EQ(ReadFile(output_ / "mail_attachments" / "second.txt"), "two");
    mail::LogAttachmentFiles(context_, 0, 1, nullptr);
    ASSERT_EQ(g_lines.size(), 1u);
    // The dropped file appears under both staged and failed, since it was staged first and failed
    // later. A file refused during staging counts only as failed.
    EXPECT_EQ(g_lines[0],
              "mailvane: attachments files: mode=0 format=1 messages=1 rows=2 staged=2 failed=1 "
              "to_folder=1 moved=1 move_failed=0");
}

TEST_F(StagingTest, RevalidationFindsChangedFiles) {
    const auto grown = Stage(0, 0, "a", "abc");
    const auto replaced = Stage(0, 1, "b", "abc");
    const auto linked = Stage(0, 2, "c", "abc");
    const auto fine = Stage(0, 3, "d", "abc");
    // Four bytes where three were staged, so the size gives it away.
    WriteFile(grown->tempPath, "abcd");
    fs::remove(replaced->tempPath);
    fs::create_directory(replaced->tempPath);
    fs::remove(linked->tempPath);
    // The link leads to a file of the expected three bytes, so comparing sizes through it would
    // find nothing wrong. The link itself has to be noticed.
    fs::create_symlink(fine->tempPath, linked->tempPath);
    // Slots the driver never resolved are not looked at.
    mail::GetStagedSlot(context_, 1, 0).status = mail::kStaged;

    // Grown, replaced and linked make three. The unresolved slot has no file either and would have
    // made it four.
    EXPECT_EQ(mail::RevalidateStagedFiles(context_), 3);
    EXPECT_EQ(grown->status, mail::kStagingFailed);
    EXPECT_EQ(replaced->status, mail::kStagingFailed);
    EXPECT_EQ(linked->status, mail::kStagingFailed);
    EXPECT_EQ(fine->status, mail::kStaged);
}

TEST_F(StagingTest, CommitNeverReplacesAFileInTheTargetFolder) {
    context_.alwaysToFolder = true;
    const auto clash = Stage(0, 0, "notes.txt", "new notes");
    const auto other = Stage(0, 1, "other.txt", "other");
    // Something of that name turns up in the folder after it was chosen.
    fs::create_directory(context_.folderPath);
    WriteFile(context_.folderPath / "notes.txt", "old notes");

    // One clash does not stop the commit: the other file is still moved, and the refused one keeps
    // its temporary file.
    mail::CommitStagedAttachments(context_);
    EXPECT_EQ(ReadFile(context_.folderPath / "notes.txt"), "old notes");
    EXPECT_EQ(ReadFile(clash->tempPath), "new notes");
    EXPECT_EQ(ReadFile(context_.folderPath / "other.txt"), "other");
    EXPECT_FALSE(fs::exists(other->tempPath));
    EXPECT_EQ(context_.moved, 1);
    EXPECT_EQ(context_.moveFailed, 1);
    EXPECT_EQ(clash->status, mail::kStaged);  // records are not changed by the commit
}

TEST_F(StagingTest, CommitWithoutAnAttachmentsFolderCountsEveryFile) {
    context_.alwaysToFolder = true;
    Stage(0, 0, "a.txt", "a");
    Stage(0, 1, "b.txt", "b");
    // A file at this path keeps the folder from being made, so both attachments count as failed
    // moves.
    WriteFile(context_.folderPath, "a file where the folder should be");
    mail::CommitStagedAttachments(context_);
    EXPECT_EQ(context_.moved, 0);
    EXPECT_EQ(context_.moveFailed, 2);

    StagingContext unnamed;
    // A context for which no folder was chosen, or an empty file name, is refused before the
    // temporary file is touched.
    EXPECT_FALSE(mail::CreateAttachmentFolder(unnamed));
    EXPECT_FALSE(mail::MoveIntoAttachmentFolder(unnamed, context_.grid[0][0].tempPath, "a.txt"));
    EXPECT_FALSE(mail::MoveIntoAttachmentFolder(context_, context_.grid[0][0].tempPath, ""));
    EXPECT_TRUE(fs::exists(context_.grid[0][0].tempPath));
}

TEST_F(StagingTest, MergedOutputUsesOneFolderPerMessage) {
    context_.alwaysToFolder = true;
    context_.perMessageFolders = true;
    context_.outputPath = output_ / "combined.pdf";
    const auto photo0 = Stage(0, 0, "photo.jpg", "p0");
    const auto photo0b = Stage(0, 1, "PHOTO.jpg", "p0b");
    const auto invoice = Stage(2, 0, "invoice.pdf", "inv");
    const auto photo2 = Stage(2, 1, "photo.jpg", "p2");
    const auto lost = Stage(3, 0, "lost.txt", "lost");

    // The subfolder is the message index padded to five digits. Within message 0 the two photos
    // differ only in case, so the second is numbered.
    EXPECT_EQ(photo0->link, "./combined_attachments/00000/photo.jpg");
    EXPECT_EQ(photo0b->link, "./combined_attachments/00000/PHOTO%20(2).jpg");
    EXPECT_EQ(invoice->link, "./combined_attachments/00002/invoice.pdf");
    // Each message has its own names.
    EXPECT_EQ(photo2->link, "./combined_attachments/00002/photo.jpg");
    EXPECT_EQ(mail::Utf16ToUtf8(photo2->folderFileName), "photo.jpg");
    EXPECT_EQ(invoice->tempPath, context_.attachmentRoot / "2_0.part");

    // Message 3 is missing from the output; so is message 1, which has no attachments.
    const std::vector<bool> lostMessages = {false, true, false, true};
    mail::CommitStagedAttachments(context_, &lostMessages);
    const fs::path folder = output_ / "combined_attachments";
    EXPECT_EQ(ReadFile(folder / "00000" / "photo.jpg"), "p0");
    EXPECT_EQ(ReadFile(folder / "00000" / "PHOTO (2).jpg"), "p0b");
    EXPECT_EQ(ReadFile(folder / "00002" / "invoice.pdf"), "inv");
    EXPECT_EQ(ReadFile(folder / "00002" / "photo.jpg"), "p2");
    EXPECT_FALSE(fs::exists(folder / "00001"));
    EXPECT_FALSE(fs::exists(folder / "00003"));
    EXPECT_TRUE(fs::exists(lost->tempPath));
    EXPECT_EQ(context_.moved, 4);
    EXPECT_EQ(context_.moveFailed, 0);

    mail::LogAttachmentFiles(context_, 1, 0, "mailvane");
    ASSERT_EQ(g_lines.size(), 1u);
    // The count of messages is the number of grid rows, 0 to 3, including the empty message 1.
    // to_folder still counts lost.txt, which is why it is one more than moved.
    EXPECT_EQ(g_lines[0],
              "mailvane: attachments files: mode=1 format=0 messages=4 rows=5 staged=5 failed=0 "
              "to_folder=5 moved=4 move_failed=0");
}

TEST_F(StagingTest, SomethingInTheWayOfAMessageSubfolderFailsItsFiles) {
    context_.alwaysToFolder = true;
    context_.perMessageFolders = true;
    Stage(0, 0, "a.txt", "a");
    Stage(1, 0, "b.txt", "b");
    Stage(2, 0, "c.txt", "c");
    Stage(3, 0, "d.txt", "d");
    fs::create_directory(context_.folderPath);
    // The subfolder name is taken by a file, or by a link to a folder elsewhere: neither is used.
    WriteFile(context_.folderPath / "00000", "x");
    const fs::path elsewhere = tmp_ / "elsewhere";
    fs::create_directory(elsewhere);
    // If the link were followed, c.txt would end up outside the attachments folder. The check that
    // elsewhere is empty rules that out.
    fs::create_directory_symlink(elsewhere, context_.folderPath / "00002");
    fs::create_directories(context_.folderPath / "00001" / "b.txt");  // a folder in the way
    fs::create_directory(context_.folderPath / "00003");  // a folder that is there already
    mail::CommitStagedAttachments(context_);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(ReadFile(context_.folderPath / "00000"), "x");
    EXPECT_EQ(ReadFile(context_.folderPath / "00003" / "d.txt"), "d");
    // Only d.txt arrives. An existing real subfolder is used, while the file, the link and the
    // folder named b.txt each cost one move.
    EXPECT_EQ(context_.moved, 1);
    EXPECT_EQ(context_.moveFailed, 3);
}

TEST_F(StagingTest, CommitMovesAcrossFileSystems) {
    test_support::OtherFileSystemFolder jobVolume;
    // A plain rename cannot cross file systems, so this path can only be tried where a second one
    // is writable.
    if (jobVolume.path().empty()) GTEST_SKIP() << "no second writable file system here";
    // Set before the first Stage call, since that call compares the volumes and keeps the answer.
    context_.attachmentRoot = jobVolume / "att";
    context_.alwaysToFolder = true;
    const std::string bytes(300000, 'q');
    const auto moved = Stage(0, 0, "data.bin", bytes);
    const auto clash = Stage(0, 1, "clash.bin", "new");
    // Here staging found the difference by itself, unlike the free-space test, which sets the
    // flags by hand.
    EXPECT_TRUE(context_.volumeChecked);
    EXPECT_FALSE(context_.sameVolume);
    EXPECT_GT(context_.stagedBytes, 0u);

    fs::create_directory(context_.folderPath);
    // Not replacing an existing file has to hold for moves between volumes as well.
    WriteFile(context_.folderPath / "clash.bin", "old");
    mail::CommitStagedAttachments(context_);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 characters twice.
    EXPECT_TRUE(ReadFile(context_.folderPath / "data.bin") == bytes);
    EXPECT_FALSE(fs::exists(moved->tempPath));
    EXPECT_EQ(ReadFile(context_.folderPath / "clash.bin"), "old");
    EXPECT_EQ(ReadFile(clash->tempPath), "new");
    EXPECT_EQ(context_.moved, 1);
    EXPECT_EQ(context_.moveFailed, 1);
}

TEST_F(StagingTest, SummaryLineNeedsAResolvedSlot) {
    // This makes three messages in the grid, but no slot is resolved, so no line is written.
    mail::GetStagedSlot(context_, 2, 3);
    mail::LogAttachmentFiles(context_, 0, 0, "mailvane");
    EXPECT_TRUE(g_lines.empty());

    mail::GetStagedSlot(context_, 0, 0).resolved = true;
    mail::LogAttachmentFiles(context_, 0, 0, "custom");
    ASSERT_EQ(g_lines.size(), 1u);
    // An unstaged, resolved slot counts as a row and nothing else.
    EXPECT_EQ(g_lines[0],
              "custom: attachments files: mode=0 format=0 messages=3 rows=1 staged=0 failed=0 "
              "to_folder=0 moved=0 move_failed=0");
}

TEST(AttachmentStaging, AnyAttachmentNotFailed) {
    mail::LinkContext links;
    // Without entries there is nothing that has not failed, so the answer is false.
    EXPECT_FALSE(mail::AnyAttachmentNotFailed(links));
    links.entries.resize(2);
    links.entries[0].status = mail::kStagingFailed;
    links.entries[1].status = mail::kStagingFailed;
    EXPECT_FALSE(mail::AnyAttachmentNotFailed(links));
    // An attachment that was never staged counts as not failed, so one such entry is enough.
    links.entries[1].status = mail::kNotStaged;
    EXPECT_TRUE(mail::AnyAttachmentNotFailed(links));
}

}  // namespace
