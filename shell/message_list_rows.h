#pragma once

// What a row of the message list shows besides its file name, and how its two text lines are
// made. Window-free: the summary worker fills the facts, the list turns them into texts.

#include <cstdint>
#include <filesystem>
#include <string>

namespace shell {

// What the worker found out about one message file.
struct MessageFacts {
    bool parsed = false;  // the message header could be read
    std::u16string subject;
    std::u16string sender;  // display name, or the address when the name is empty
    bool hasDate = false;   // the six date fields are valid
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasSize = false;  // the file's size could be read
    std::uint64_t size = 0;
};

// One row's texts. A new row has every flag clear and empty texts.
struct MailRow {
    bool pending = false;  // a summary job for the row is queued or running
    bool loaded = false;   // the worker has answered for the row
    bool parsed = false;
    std::u16string subject;
    std::u16string sender;
    std::u16string dateText;
    std::u16string sizeText;
};

// The two text lines of a row; with noSubject the first line shows the no-subject text.
struct RowLines {
    std::u16string title;
    std::u16string detail;
    bool noSubject = false;
};

RowLines BuildRowLines(const MailRow& row, const std::u16string& name);

// The part of a path after its last separator, as the list shows it.
std::u16string DisplayNameOf(const std::filesystem::path& path);

// Reads the summary of a message file through the engine and the size of the file. Never throws.
MessageFacts ReadMessageFacts(const std::filesystem::path& path);

}  // namespace shell
