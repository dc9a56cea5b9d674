#include "mail/message/message_loader.h"

#include "mail/message/header_block_mend.h"
#include "mail/message/header_texts.h"
#include "mail/message/message_normalizer.h"
#include "mail/mime/find_header_block.h"
#include "mail/mime/header_block.h"
#include "mail/mime/obsolete_header_syntax.h"
#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"
#include "platform/files.h"

namespace mail {

// One parse attempt. A message without a Date line in its header block gets no date.
static bool ParseMessageText(std::string_view text, MimeMessage& message, std::string& error);

namespace {

constexpr std::string_view kBothFailed = " (repair and strip both failed)";

bool HasDateLine(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) return false;
        if (StartsWithNoCase(line, "date:")) return true;
        if (lf == std::string_view::npos) break;
        pos = lf + 1;
    }
    return false;
}

// Parses a rewrite when there is one; the message is reset before. The rewrite is made from the
// text with the file's own line ends, and its line ends are made CRLF after, so the carriage
// returns added are known and saved attachments can leave them out.
bool TryRewrite(bool (*rewriter)(std::string_view, std::string&), std::string_view ownText,
                LoadedMessage& loaded, int32_t mode) {
    loaded.message.Reset();
    std::string rewrite;
    if (!rewriter(ownText, rewrite)) return false;
    std::vector<size_t> added;
    NormalizeLineEnds(rewrite, &added);
    std::string ignored;
    if (!ParseMessageText(rewrite, loaded.message, ignored)) return false;
    loaded.text = std::move(rewrite);
    loaded.addedCarriageReturns = std::move(added);
    loaded.mode = mode;
    loaded.error.clear();
    return true;
}

// Lines of only blanks before a header block are no part of it; the header block starts after
// them. Without a header block after them the text is left whole.
void DropBlankLinesBeforeHeaderBlock(std::string& text) {
    size_t start = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) break;
        size_t blank = pos;
        while (blank < lf && (text[blank] == ' ' || text[blank] == '\t' || text[blank] == '\r')) {
            ++blank;
        }
        if (blank != lf) break;
        pos = lf + 1;
        start = pos;
    }
    if (start > 0 && HasHeaderBlock(std::string_view(text).substr(start))) text.erase(0, start);
}

// The text without the bytes at the sorted offsets.
std::string WithoutBytesAt(std::string_view text, const std::vector<size_t>& offsets) {
    std::string out;
    out.reserve(text.size() - offsets.size());
    size_t copied = 0;
    for (size_t at : offsets) {
        out.append(text, copied, at - copied);
        copied = at + 1;
    }
    out.append(text, copied);
    return out;
}

}  // namespace

void NormalizeLineEnds(std::string& text, std::vector<size_t>* added) {
    if (added != nullptr) added->clear();
    size_t first = text.find('\n');
    if (first == std::string::npos || (first > 0 && text[first - 1] == '\r')) return;
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            if (added != nullptr) added->push_back(out.size());
            out.push_back('\r');
        }
        out.push_back(text[i]);
    }
    text.swap(out);
}

bool ParseMessageText(std::string_view text, MimeMessage& message, std::string& error) {
    try {
        if (!message.Parse(text, error)) return false;
        if (!HasDateLine(text)) message.set_date(MessageDate{});
        error.clear();
        return true;
    } catch (const std::exception& e) {
        message.Reset();
        error = e.what();
    } catch (...) {
        message.Reset();
        error = "Unknown error parsing EML.";
    }
    return false;
}

bool LoadMessageFile(const std::filesystem::path& path, LoadedMessage& loaded) {
    loaded.mode = kNotLoaded;
    std::string text;
    if (!platform::ReadWholeFile(path, text)) {
        loaded.error = "Cannot read EML file.";
        return false;
    }
    return LoadMessageText(std::move(text), loaded);
}

bool LoadMessageText(std::string text, LoadedMessage& loaded) {
    loaded.mode = kNotLoaded;
    loaded.addedCarriageReturns.clear();
    loaded.sourceHeaderBlock.clear();
    if (text.empty()) {
        loaded.error = "EML file is empty.";
        return false;
    }
    DropBlankLinesBeforeHeaderBlock(text);
    MendObsoleteFieldNames(text);
    MendHeaderBlocks(text);
    std::vector<size_t> added;
    NormalizeLineEnds(text, &added);
    std::string firstError;
    if (ParseMessageText(text, loaded.message, firstError)) {
        loaded.text = std::move(text);
        loaded.addedCarriageReturns = std::move(added);
        loaded.mode = kAsRead;
        loaded.error.clear();
        return true;
    }
    try {
        if (HasHeaderBlock(text)) {
            const std::string ownText = added.empty() ? std::string() : WithoutBytesAt(text, added);
            const std::string_view source = added.empty() ? text : ownText;
            const bool rewritten = TryRewrite(&RepairMessageText, source, loaded, kRepaired) ||
                                   TryRewrite(&StripMessageText, source, loaded, kStripped);
            if (rewritten) {
                if (auto block = FindHeaderBlock(source)) loaded.sourceHeaderBlock = *block;
                return true;
            }
        }
    } catch (const std::exception&) {
        // A rewrite that cannot be made counts as refused; the first error stands.
    }
    loaded.message.Reset();
    loaded.error = firstError + std::string(kBothFailed);
    return false;
}

bool GetFromText(const MimeMessage& message, std::u16string& text) {
    try {
        text = Utf8ToUtf16(FormatAddressList(message.from()));
        return true;
    } catch (const std::exception&) {
        text.clear();
        return false;
    }
}

bool GetSubjectText(const MimeMessage& message, std::u16string& text) {
    try {
        text = Utf8ToUtf16(DecodedSubject(message));
        return true;
    } catch (const std::exception&) {
        text.clear();
        return false;
    }
}

}  // namespace mail
