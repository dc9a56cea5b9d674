#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/message/mime_message.h"

namespace mail {

// How the accepted text came about.
enum LoadMode : int32_t { kNotLoaded = -1, kAsRead = 0, kRepaired = 1, kStripped = 2 };

// A message loaded from a file or text. The accepted text is the one the MIME reader parsed;
// byte offsets of later stages point into it.
struct LoadedMessage {
    MimeMessage message;
    std::string text;
    // Offsets in text, in order, of the carriage returns that the line-end normalisation put in
    // front of bare line feeds; empty when text holds the file's own line ends. A saved
    // attachment leaves them out again, so it keeps the bytes of its source.
    std::vector<size_t> addedCarriageReturns;
    int32_t mode = kNotLoaded;
    std::string error;
    // When a rewrite was accepted: the header block of the text as it was given, before the
    // rewrite, for readers that look at the fields as written. Empty otherwise.
    std::string sourceHeaderBlock;
};

// Reads an .eml file and loads it: as read, else repaired, else stripped. On failure the error
// holds the first parse error and " (repair and strip both failed)", or a read error.
bool LoadMessageFile(const std::filesystem::path& path, LoadedMessage& loaded);
// The same for a text in memory, which the call takes over.
bool LoadMessageText(std::string text, LoadedMessage& loaded);

// Gives a text whose first line ends in a bare LF CRLF line ends throughout; any other text is
// left as it is. When `added` is given, it receives the offsets of the carriage returns put in.
void NormalizeLineEnds(std::string& text, std::vector<size_t>* added = nullptr);

// From and Subject as UTF-16 display texts.
bool GetFromText(const MimeMessage& message, std::u16string& text);
bool GetSubjectText(const MimeMessage& message, std::u16string& text);

}  // namespace mail
