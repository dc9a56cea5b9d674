#include "mail/message/address_list.h"

#include "mail/text/encoded_words.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// The blank-separated words of a text.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t from = 0; from <= text.size();) {
        size_t blank = text.find(' ', from);
        if (blank == std::string_view::npos) blank = text.size();
        if (blank > from) words.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
    return words;
}

// Whether the blank between two words of an address is the obsolete spacing around "." or "@"
// ("jane @ example . org"), which is no part of the address.
bool JoinsAddressWords(std::string_view before, std::string_view after) {
    return before.back() == '.' || before.back() == '@' || after.front() == '.' ||
           after.front() == '@';
}

// The pieces of one mailbox while it is being read.
class MailboxBuilder {
public:
    void Word(char c) {
        if (inAngle_) {
            if (!IsLinearWhiteSpace(c)) {
                angle_.push_back(c);
            } else if (!angle_.empty() && angle_.back() != ' ') {
                angle_.push_back(' ');
            }
            return;
        }
        if (IsLinearWhiteSpace(c)) {
            pendingBlank_ = !phrase_.empty();
            return;
        }
        FlushBlank();
        phrase_.push_back(c);
    }

    void QuotedText(std::string_view text) {
        if (inAngle_) {
            angle_.append(text);
            return;
        }
        FlushBlank();
        phrase_.append(text);
        quoted_ = true;
    }

    void Comment(std::string_view text) {
        if (comment_.empty()) comment_ = TrimSpace(text);
        // A comment separates words like a blank does.
        if (!inAngle_ && !phrase_.empty()) pendingBlank_ = true;
    }

    void OpenAngle() {
        inAngle_ = true;
        hasAngle_ = true;
        angle_.clear();
    }
    void CloseAngle() {
        inAngle_ = false;
        phraseAtClose_ = phrase_.size();
    }
    bool inAngle() const { return inAngle_; }
    bool angleClosed() const { return hasAngle_ && !inAngle_; }

    // A second angle address after a closed one, with no comma between them: the mailbox read
    // so far ends at the first address, and the words after it name the next one.
    void FinishBeforeNextAngle(MailAddressList& list) {
        std::string next = TrimSpace(std::string_view(phrase_).substr(phraseAtClose_));
        phrase_.resize(phraseAtClose_);
        Finish(list);
        phrase_ = std::move(next);
    }

    void Clear() { *this = MailboxBuilder(); }

    // Appends the mailbox read so far to the list, if there is one.
    void Finish(MailAddressList& list) {
        MailAddress mailbox;
        std::string phrase = TrimSpace(phrase_);
        if (hasAngle_) {
            std::string address = JoinAddressWords(Words(angle_));
            // An obsolete source route "@relay1,@relay2:user@host" names the mailbox after ":".
            if (!address.empty() && address.front() == '@') {
                size_t colon = address.rfind(':');
                if (colon != std::string::npos) address.erase(0, colon + 1);
            }
            mailbox.address = address;
            mailbox.name = phrase.empty() ? comment_ : phrase;
        } else if (!quoted_ && phrase.find('@') != std::string::npos) {
            // "user@host (Name)" or, leniently, "Name user@host", one or more without commas
            // between them.
            const size_t first = list.size();
            AddPhraseAddresses(phrase, list);
            if (list.size() == first + 1 && list.back().name.empty()) list.back().name = comment_;
            Clear();
            return;
        } else if (!phrase.empty()) {
            mailbox.name = phrase;
        }
        // A comment alone is only folding white space, as after a group: no mailbox.
        if (!mailbox.name.empty() || !mailbox.address.empty()) list.push_back(std::move(mailbox));
        Clear();
    }

    // A group's display name is not a mailbox.
    void DropPhrase() { Clear(); }

private:
    // The addresses of a phrase, with the obsolete blanks around their "." and "@" taken out
    // ("jane @ example . org"), each a mailbox named by the words before it; words after the
    // last address add to its name.
    static void AddPhraseAddresses(std::string_view phrase, MailAddressList& list) {
        const std::vector<std::string_view> words = Words(phrase);
        std::string name;
        bool added = false;
        for (size_t first = 0; first < words.size();) {
            size_t end = first + 1;
            while (end < words.size() && JoinsAddressWords(words[end - 1], words[end])) ++end;
            const std::vector<std::string_view> run(words.begin() + first, words.begin() + end);
            first = end;
            std::string address = JoinAddressWords(run);
            if (address.find('@') != std::string::npos) {
                list.push_back({std::move(name), std::move(address)});
                name.clear();
                added = true;
                continue;
            }
            for (std::string_view word : run) {
                if (!name.empty()) name += ' ';
                name += word;
            }
        }
        if (added && !name.empty()) {
            std::string& lastName = list.back().name;
            lastName = lastName.empty() ? std::move(name) : lastName + ' ' + name;
        }
    }

    // The words of an address, without the obsolete blanks around "." and "@"; other blanks
    // stay, so a text that is no address keeps its words apart.
    static std::string JoinAddressWords(const std::vector<std::string_view>& words) {
        std::string address;
        for (size_t i = 0; i < words.size(); ++i) {
            if (i > 0 && !JoinsAddressWords(words[i - 1], words[i])) address += ' ';
            address += words[i];
        }
        return address;
    }

    void FlushBlank() {
        if (pendingBlank_) phrase_.push_back(' ');
        pendingBlank_ = false;
    }

    std::string phrase_;
    std::string comment_;
    std::string angle_;
    bool pendingBlank_ = false;
    bool inAngle_ = false;
    bool hasAngle_ = false;
    bool quoted_ = false;
    size_t phraseAtClose_ = 0;
};

// Reads a quoted string starting at the quote at value[pos]; returns the index after it.
size_t ReadQuoted(std::string_view value, size_t pos, std::string& text) {
    size_t i = pos + 1;
    while (i < value.size() && value[i] != '"') {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        if (value[i] != '\r' && value[i] != '\n') text.push_back(value[i]);
        ++i;
    }
    return i < value.size() ? i + 1 : i;
}

// Reads a comment starting at the "(" at value[pos], nested ones included.
size_t ReadComment(std::string_view value, size_t pos, std::string& text) {
    int depth = 0;
    size_t i = pos;
    for (; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            text.push_back(value[++i]);
        } else if (c == '(') {
            if (depth++ > 0) text.push_back(c);
        } else if (c == ')') {
            if (--depth == 0) return i + 1;
            text.push_back(c);
        } else {
            text.push_back(c);
        }
    }
    return i;
}

}  // namespace

MailAddressList ParseAddressList(std::string_view value) {
    MailAddressList list;
    MailboxBuilder mailbox;
    bool inGroup = false;
    size_t pos = 0;
    while (pos < value.size()) {
        char c = value[pos];
        if (c == '"') {
            std::string text;
            pos = ReadQuoted(value, pos, text);
            mailbox.QuotedText(text);
            continue;
        }
        if (c == '=' && !mailbox.inAngle()) {
            // An encoded word's text may hold commas or quotes that must not split the mailbox.
            if (size_t length = EncodedWordLength(value, pos)) {
                for (size_t i = 0; i < length; ++i) mailbox.Word(value[pos + i]);
                pos += length;
                continue;
            }
        }
        if (c == '(') {
            std::string text;
            pos = ReadComment(value, pos, text);
            mailbox.Comment(text);
            continue;
        }
        ++pos;
        if (mailbox.inAngle()) {
            if (c == '>') {
                mailbox.CloseAngle();
            } else {
                mailbox.Word(c);
            }
        } else if (c == '<') {
            if (mailbox.angleClosed()) mailbox.FinishBeforeNextAngle(list);
            mailbox.OpenAngle();
        } else if (c == ',' || (c == ';' && !inGroup)) {
            // A ";" outside a group is a separator some mailers write in place of ",".
            mailbox.Finish(list);
        } else if (c == ':' && !inGroup) {
            inGroup = true;
            mailbox.DropPhrase();
        } else if (c == ';' && inGroup) {
            mailbox.Finish(list);
            inGroup = false;
        } else {
            mailbox.Word(c);
        }
    }
    mailbox.Finish(list);
    return list;
}

}  // namespace mail
