// Runs the tolerant reader over every message of the shared mail corpus: what the MIME reader
// refuses must still come out with its text, and on the messages it accepts the reader must find
// the subject and the body text a reader of the message sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "mail/message/header_texts.h"
#include "mail/message/message_loader.h"
#include "mail/mime/header_block.h"
#include "mail/page/tolerant_reader.h"
#include "mail/text/utf8.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// The text between the tags of a page fragment.
std::string TextOutsideTags(std::string_view html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (!inTag) text.push_back(c);
        if (c == '>') inTag = false;
    }
    return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first run of at least four ASCII letters in the text outside tags, or "".
std::string FirstWord(std::string_view html) {
    std::string text = TextOutsideTags(html);
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && IsAsciiLetter(text[i])) ++i;
        if (i - start >= 4) return text.substr(start, i - start);
        if (i == start) ++i;
    }
    return "";
}

// The decoded text of the body the oracle would show: its first HTML body, else its first text
// body (either list falls back to the other kind of part when a message lacks one), or "".
std::string OracleBodyText(const fs::path& eml) {
    fs::path json = eml;
    json.replace_extension(".json");
    if (!fs::exists(json)) return "";
    nlohmann::json tree = nlohmann::json::parse(test_support::ReadFile(json), nullptr, false);
    if (tree.is_discarded() || !tree.contains("parts")) return "";
    for (const char* list : {"html_body", "text_body"}) {
        if (!tree.contains(list) || tree[list].empty()) continue;
        const auto& body = tree["parts"][tree[list][0].get<size_t>()]["body"];
        for (const char* kind : {"Text", "Html"}) {
            if (body.contains(kind) && body[kind].is_string()) return body[kind];
        }
    }
    return "";
}

// The file names of the oracle's attachments that carry one ("filename" or "name").
std::vector<std::string> OracleAttachmentNames(const fs::path& eml) {
    std::vector<std::string> names;
    fs::path json = eml;
    json.replace_extension(".json");
    if (!fs::exists(json)) return names;
    nlohmann::json tree = nlohmann::json::parse(test_support::ReadFile(json), nullptr, false);
    if (tree.is_discarded() || !tree.contains("attachments")) return names;
    for (const auto& index : tree["attachments"]) {
        for (const auto& header : tree["parts"][index.get<size_t>()]["headers"]) {
            const auto& value = header["value"];
            if (!value.is_object() || !value.contains("ContentType")) continue;
            const auto& attributes = value["ContentType"]["attributes"];
            if (!attributes.is_array()) continue;
            std::string name;
            for (const auto& attribute : attributes) {
                if (attribute["name"] == "filename" || attribute["name"] == "name") {
                    name = attribute["value"];
                    break;
                }
            }
            if (!name.empty()) {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

TEST(TolerantReaderCorpus, EveryMessageYieldsItsText) {
    std::vector<fs::path> files = test_support::CorpusEmlFiles({"eml"});
    if (files.empty()) {
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder() / "eml");
    }
    // Messages where the oracle's first body is not what the forgiving walk takes as body.
    const std::map<std::string, std::string> knownDifferences = {
        {"parser-suite-malformed/020.eml",
         "a part with two Content-Type fields is read by its first, multipart/alternative, whose "
         "HTML part is shown; the oracle reads it by its last, text/plain"},
        {"parser-suite-malformed/021.eml", "the same two Content-Type fields as 020"},
    };

    int refused = 0, subjects = 0, bodies = 0, names = 0;
    std::vector<std::string> differences;
    for (const fs::path& file : files) {
        std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        std::string text = test_support::ReadFile(file);
        mail::RecoveredMessage record;
        ASSERT_TRUE(mail::ReadMessageTolerant(text, record)) << name;
        for (const std::string* field : {&record.from, &record.to, &record.cc, &record.subject,
                                         &record.date, &record.bodyHtml}) {
            EXPECT_TRUE(mail::IsWellFormedUtf8(*field)) << name;
        }

        mail::LoadedMessage loaded;
        if (!mail::LoadMessageFile(file, loaded)) {
            // The reader's record is all such a message gets: it must hold the message's text.
            ++refused;
            std::string word = FirstWord(text.substr(mail::ReadHeaderBlock(text).bodyOffset));
            if (word.empty()) word = FirstWord(text);
            EXPECT_NE(record.bodyHtml.find(word), std::string::npos) << name << ": " << word;
        } else if (std::string subject = mail::DecodedSubject(loaded.message);
                   !test_support::CollapseBlanks(subject).empty()) {
            ++subjects;
            if (test_support::CollapseBlanks(record.subject) !=
                test_support::CollapseBlanks(subject)) {
                differences.push_back(name + ": subject \"" + record.subject + "\" vs \"" +
                                      subject + "\"");
            }
        }
        std::string word = FirstWord(OracleBodyText(file));
        if (!word.empty()) {
            ++bodies;
            if (record.bodyHtml.find(word) == std::string::npos) {
                differences.push_back(name + ": body without \"" + word + "\"");
            }
        }
        for (const std::string& attachment : OracleAttachmentNames(file)) {
            ++names;
            const auto& found = record.attachmentNames;
            if (std::find(found.begin(), found.end(), attachment) == found.end()) {
                differences.push_back(name + ": no attachment \"" + attachment + "\"");
            }
        }
    }
    for (const auto& difference : differences) {
        auto known = knownDifferences.find(difference.substr(0, difference.find(':')));
        if (known == knownDifferences.end()) {
            ADD_FAILURE() << difference;
        } else {
            std::cout << "known difference, " << known->second << ": " << difference << "\n";
        }
    }
    std::cout << files.size() << " messages, " << refused << " refused by the MIME reader; "
              << subjects << " subjects, " << bodies << " bodies and " << names
              << " attachment names compared\n";
    EXPECT_GT(subjects, 0);
    EXPECT_GT(bodies, 0);
    EXPECT_GT(names, 0);
}

}  // namespace
