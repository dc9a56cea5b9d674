#include "mail/summaries/message_summary_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "mail/message/address_list.h"
#include "mail/message/header_texts.h"
#include "mail/message/message_loader.h"
#include "mail/mime/find_header_block.h"
#include "mail/mime/obsolete_header_syntax.h"
#include "mail/summaries/msg_summary_reader.h"
#include "mail/summaries/summary_fields.h"
#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"
#include "platform/files.h"

namespace mail {

// The sender from a raw From value, for a header block the ladder cannot load.
static void ParseRawFrom(std::string_view rawFrom, SummaryRecord& summary);

namespace {

constexpr size_t kHeadChunk = 16384;
constexpr size_t kHeadLimit = 524288;

// The kept-field tests of the small summary text.
bool IsSummaryField(std::string_view line) {
    return (line.size() >= 5 && StartsWithNoCase(line, "from:")) ||
           (line.size() >= 7 && StartsWithNoCase(line, "sender:")) ||
           StartsWithNoCase(line, "subject:") || StartsWithNoCase(line, "date:");
}

void FillSummarySender(const MailAddress& mailbox, SummaryRecord& summary) {
    summary.sender_name = CollapseWhiteSpace(Utf8ToUtf16(DecodeEncodedWords(mailbox.name)));
    std::u16string address = Utf8ToUtf16(mailbox.address);
    summary.sender_address = IsUsableAddress(address) ? address : std::u16string();
    if (!summary.sender_name.empty() && summary.sender_name.front() == u'/') {
        summary.sender_name.clear();
    }
}

void FillSummaryDate(const MimeMessage& message, SummaryRecord& summary) {
    const MessageDate& date = message.date();
    if (auto local = ToSenderLocalTime(date)) {
        SetSummaryDate(summary, local->year, local->month, local->day, local->hour, local->minute,
                       local->second, date.offsetSeconds / 60);
    }
}

}  // namespace

bool ReadHeadOfFile(const std::filesystem::path& path, std::string& head) {
    head.clear();
    const platform::Descriptor file = platform::OpenRegularFileForReading(path);
    if (!file.valid()) return false;
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    char chunk[kHeadChunk];
    for (;;) {
        ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        size_t from = head.size() >= 3 ? head.size() - 3 : 0;
        head.append(chunk, static_cast<size_t>(got));
        if (head.find("\n\n", from) != std::string::npos ||
            head.find("\n\r\n", from) != std::string::npos) {
            break;
        }
        if (HasCompoundFileSignature(head) || head.size() >= kHeadLimit) break;
    }
    return !head.empty();
}

SummaryHeaders PickSummaryHeaders(std::string_view block) {
    SummaryHeaders picked;
    enum class Collecting { kNone, kSubject, kFrom } collecting = Collecting::kNone;
    bool lastKept = false;
    size_t pos = 0;
    while (pos < block.size()) {
        size_t lf = block.find('\n', pos);
        size_t end = lf == std::string_view::npos ? block.size() : lf;
        std::string_view line = block.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? block.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        if (line.front() == ' ' || line.front() == '\t') {
            if (!lastKept) continue;
            if (collecting == Collecting::kSubject) {
                picked.rawSubject += ' ';
                picked.rawSubject += line.substr(1);
            } else if (collecting == Collecting::kFrom) {
                picked.rawFrom += ' ';
                picked.rawFrom += line.substr(1);
            }
        } else {
            lastKept = IsSummaryField(line);
            collecting = Collecting::kNone;
            if (line.size() >= 8 && StartsWithNoCase(line, "subject:") &&
                picked.rawSubject.empty()) {
                picked.rawSubject = std::string(line.substr(8));
                collecting = Collecting::kSubject;
            } else if (line.size() >= 5 && StartsWithNoCase(line, "from:") &&
                       picked.rawFrom.empty()) {
                picked.rawFrom = std::string(line.substr(5));
                collecting = Collecting::kFrom;
            }
            if (!lastKept) continue;
        }
        picked.text.append(line);
        picked.text += "\r\n";
    }
    picked.text += "\r\n";
    return picked;
}

void ParseRawFrom(std::string_view rawFrom, SummaryRecord& summary) {
    // The same reading of the address list as the message page's From row.
    const MailAddressList mailboxes = ParseAddressList(rawFrom);
    if (mailboxes.empty()) {
        summary.sender_name.clear();
        summary.sender_address.clear();
        return;
    }
    FillSummarySender(mailboxes.front(), summary);
}

bool SummarizeHeaderBlock(std::string_view block, SummaryRecord& summary) {
    std::string mended(block);
    MendObsoleteFieldNames(mended);
    SummaryHeaders picked = PickSummaryHeaders(mended);
    // A real header block without any of the fields: a message with nothing to show.
    if (picked.text == "\r\n") return true;
    LoadedMessage loaded;
    if (LoadMessageText(std::move(picked.text), loaded)) {
        std::u16string subject;
        if (GetSubjectText(loaded.message, subject)) summary.subject = CollapseWhiteSpace(subject);
        try {
            if (!loaded.message.from().empty()) {
                FillSummarySender(loaded.message.from().front(), summary);
            }
            if (summary.sender_name.empty() && summary.sender_address.empty() &&
                !loaded.message.sender().empty()) {
                FillSummarySender(loaded.message.sender().front(), summary);
            }
        } catch (const std::exception&) {
        }
        FillSummaryDate(loaded.message, summary);
        return true;
    }
    summary.subject = CollapseWhiteSpace(Utf8ToUtf16(DecodeEncodedWords(picked.rawSubject)));
    ParseRawFrom(picked.rawFrom, summary);
    return !summary.subject.empty() || !summary.sender_address.empty() ||
           !summary.sender_name.empty();
}

bool ReadSummaryRecord(const char* path, SummaryRecord& summary) {
    summary = SummaryRecord{};
    if (path == nullptr || *path == '\0') return false;
    try {
        std::string head;
        if (!ReadHeadOfFile(path, head)) return false;
        bool found = false;
        if (HasCompoundFileSignature(head)) {
            found = ReadMsgSummary(path, summary);
        } else if (auto block = FindHeaderBlock(head)) {
            found = SummarizeHeaderBlock(*block, summary);
        }
        if (!found) summary = SummaryRecord{};
        return found;
    } catch (...) {
        summary = SummaryRecord{};
        return false;
    }
}

}  // namespace mail
