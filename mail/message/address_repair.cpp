#include "mail/message/address_repair.h"

#include "mail/message/address_list.h"
#include "mail/message/header_texts.h"
#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"
#include "mail/text/text_helpers.h"

namespace mail {

// The items of an address field, split at "," and ";" outside quotes and angle brackets.
static std::vector<std::string> SplitAddressList(std::string_view value);

// A plain address: 1-320 bytes of letters, digits and "!#$%&'*+-./=?^_`{|}~" with exactly one
// "@" that is neither first nor last.
static bool IsAddrSpec(std::string_view address);

// A display name as the repaired header writes it: unquoted when it is plain ASCII, a name of
// encoded words kept, anything else (encoded words in it decoded) one UTF-8 encoded word.
static std::string FormatDisplayName(std::string_view name);

namespace {

bool IsAtomByte(char c) {
    return IsAsciiAlnum(c) ||
           std::string_view("!#$%&'*+-./=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsPlainNameByte(char c) {
    return IsAsciiAlnum(c) || std::string_view("!#$%&*+-./_ ").find(c) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitAddressList(std::string_view value) {
    std::vector<std::string> items;
    std::string current;
    bool inQuotes = false;
    int depth = 0;
    auto finish = [&] {
        std::string item = TrimSpace(current);
        if (!item.empty()) items.push_back(std::move(item));
        current.clear();
    };
    for (char c : value) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == '<') {
            ++depth;
        } else if (!inQuotes && c == '>' && depth > 0) {
            --depth;
        } else if (!inQuotes && depth == 0 && (c == ',' || c == ';')) {
            finish();
            continue;
        }
        current.push_back(c);
    }
    finish();
    return items;
}

bool IsAddrSpec(std::string_view address) {
    if (address.empty() || address.size() > 320) return false;
    size_t ats = 0;
    for (char c : address) {
        if (c == '@') {
            ++ats;
        } else if (!IsAtomByte(c)) {
            return false;
        }
    }
    return ats == 1 && address.front() != '@' && address.back() != '@';
}

std::string FormatDisplayName(std::string_view raw) {
    std::string name = TrimSpace(raw);
    if (name.size() > 1 && name.front() == '"' && name.back() == '"') {
        name = TrimSpace(std::string_view(name).substr(1, name.size() - 2));
    }
    if (name.empty()) return name;
    if (name.size() > 6 && name.rfind("=?", 0) == 0 &&
        name.compare(name.size() - 2, 2, "?=") == 0) {
        return name;
    }
    // Encoded words among other text (an unusable address moved into the name) are decoded
    // first, so the one word written for the whole name does not hide them.
    if (HasEncodedWord(name)) name = DecodeHeaderText(name);
    bool plain = true;
    for (char c : name) plain = plain && IsPlainNameByte(c);
    if (plain) return name;
    return EncodeHeaderWord(EnsureUtf8(name));
}

namespace {

// The mailboxes of an address field as the message reader reads them, so a repaired message
// shows the sender that the file list shows; a field that holds no mailbox at all (a group
// without members, say) is taken apart at its separators instead.
MailAddressList ReadRepairItems(std::string_view value) {
    MailAddressList mailboxes = ParseAddressList(value);
    if (!mailboxes.empty()) return mailboxes;
    for (const std::string& item : SplitAddressList(value)) {
        if (item.front() == '(') continue;  // a comment alone
        MailAddress mailbox;
        size_t open = item.find('<');
        size_t close = item.rfind('>');
        if (open != std::string::npos && close != std::string::npos && open < close) {
            mailbox.name = item.substr(0, open);
            mailbox.address = TrimSpace(std::string_view(item).substr(open + 1, close - open - 1));
        } else {
            mailbox.name = item;
        }
        mailboxes.push_back(std::move(mailbox));
    }
    return mailboxes;
}

}  // namespace

RepairedAddressList RepairAddressList(std::string_view value) {
    RepairedAddressList result;
    for (MailAddress& mailbox : ReadRepairItems(value)) {
        std::string name = std::move(mailbox.name);
        std::string address = std::move(mailbox.address);
        if (StartsWithNoCase(address, "smtp:"))
            address = TrimSpace(std::string_view(address).substr(5));
        if (IsAddrSpec(address)) {
            result.foundValidAddress = true;
        } else {
            if (!address.empty()) name = TrimSpace(name.empty() ? address : name + " " + address);
            address = std::string(kUnknownSenderAddress);
        }
        std::string display = FormatDisplayName(name);
        if (!result.value.empty()) result.value += ", ";
        if (display.empty()) {
            result.value += "<" + address + ">";
        } else {
            result.value += display + " <" + address + ">";
        }
    }
    return result;
}

bool IsMessageIdList(std::string_view value) {
    size_t pos = 0;
    bool any = false;
    for (;;) {
        while (pos < value.size() &&
               (value[pos] == ' ' || value[pos] == '\t' || value[pos] == '\r' ||
                value[pos] == '\n' || value[pos] == '\v' || value[pos] == '\f')) {
            ++pos;
        }
        if (pos == value.size()) return any;
        if (value[pos] != '<') return false;
        size_t close = value.find('>', pos + 1);
        if (close == std::string_view::npos) return false;
        std::string_view id = value.substr(pos + 1, close - pos - 1);
        if (id.empty()) return false;
        size_t ats = 0;
        for (char c : id) {
            if (c == '@') {
                ++ats;
            } else if (!IsAtomByte(c)) {
                return false;
            }
        }
        if (ats != 1) return false;
        any = true;
        pos = close + 1;
    }
}

}  // namespace mail
