// Loads every message of the shared mail corpus and compares subject and sender with the
// oracle that another parser wrote beside each message.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mail/engine/engine.h"
#include "mail/message/header_texts.h"
#include "mail/message/message_loader.h"
#include "mail/text/utf8.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// The two flags separate "the oracle has no such header" from an empty text. Values are compared
// only where the flag is set.
struct Oracle {
    bool hasSubject = false;
    std::string subject;
    bool hasFrom = false;
    std::string fromName;
    std::string fromAddress;
};

// The top-level headers of the oracle's first part.
Oracle ReadOracle(const fs::path& file) {
    Oracle oracle;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value. The
    // caller then gets an oracle with both flags false, which leads to no comparison.
    nlohmann::json tree = nlohmann::json::parse(test_support::ReadFile(file), nullptr, false);
    if (tree.is_discarded() || !tree.contains("parts") || tree["parts"].empty()) return oracle;
    for (const auto& header : tree["parts"][0]["headers"]) {
        // Asking for a string from a value of another type would throw, so the type is checked
        // first.
        if (!header["name"].is_string()) continue;
        const std::string name = header["name"].get<std::string>();
        const auto& value = header["value"];
        // A repeated subject header replaces the earlier one, while for the sender the first
        // header that yields an address is kept.
        if (name == "subject" && value.contains("Text")) {
            oracle.hasSubject = true;
            oracle.subject = value["Text"].get<std::string>();
        } else if (name == "from" && value.contains("Address") && !oracle.hasFrom) {
            const auto& address = value["Address"];
            // Points into the parsed tree, so it must not outlive it; the texts are copied into
            // the oracle below. If both a list and a group are present, the group's first member
            // wins.
            const nlohmann::json* first = nullptr;
            if (address.contains("List") && !address["List"].empty()) first = &address["List"][0];
            if (address.contains("Group") && !address["Group"].empty() &&
                !address["Group"][0]["addresses"].empty()) {
                first = &address["Group"][0]["addresses"][0];
            }
            if (first != nullptr) {
                oracle.hasFrom = true;
                // A name or address that is null in the JSON stays an empty string, which is what
                // the comparison then expects.
                if ((*first)["name"].is_string()) oracle.fromName = (*first)["name"];
                if ((*first)["address"].is_string()) oracle.fromAddress = (*first)["address"];
            }
        }
    }
    return oracle;
}

// Differences are collected and judged after the loop, so one run reports them for the whole
// corpus and does not stop at the first.
TEST(MessageCorpus, EveryMessageLoadsAndAgreesWithTheOracle) {
    std::vector<fs::path> files = test_support::CorpusEmlFiles();
    if (files.empty())
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder());

    // Where the oracle's reading is not what a reader of the message sees: folder/file to reason.
    const std::map<std::string, std::string> knownDifferences = {
        {"parser-suite-malformed/019.eml: summary subject",
         "its first line is no header field, so the file list takes it for no message"},
        {"parser-suite-thirdparty/007.eml: summary sender",
         "the sender's address \"moderator\" has no domain, and the list shows only usable ones"},
    };

    int loaded = 0, refused = 0, compared = 0;
    // Indexed directly by the mode of a loaded message, so those modes must lie in 0 to 2. Another
    // mode needs a larger array and a longer summary line.
    int byMode[3] = {0, 0, 0};
    std::vector<std::string> differences;
    for (const fs::path& file : files) {
        mail::LoadedMessage message;
        // A refused message does not fail the test as long as it comes with a reason.
        if (!mail::LoadMessageFile(file, message)) {
            ++refused;
            EXPECT_FALSE(message.error.empty()) << file;
            continue;
        }
        ++loaded;
        ++byMode[message.mode];
        fs::path json = file;
        json.replace_extension(".json");
        // Messages without an oracle beside them still have to go through the loader, but count
        // only as loaded.
        if (!fs::exists(json)) continue;
        Oracle oracle = ReadOracle(json);
        ++compared;
        std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        std::string subject = mail::DecodedSubject(message.message);
        // Blanks are collapsed on both sides, so differences in folding or spacing do not count
        // here.
        if (oracle.hasSubject &&
            test_support::CollapseBlanks(subject) != test_support::CollapseBlanks(oracle.subject)) {
            differences.push_back(name + ": subject \"" + subject + "\" vs \"" + oracle.subject +
                                  "\"");
        }
        if (oracle.hasFrom) {
            const auto& from = message.message.from();
            std::string address = from.empty() ? "" : from[0].address;
            std::string shown = from.empty() ? "" : mail::DecodeEncodedWords(from[0].name);
            // The loader may have put in a placeholder where the message has no usable sender, so
            // that address is not held against the oracle.
            if (address != oracle.fromAddress && !mail::IsPlaceholderAddress(address)) {
                differences.push_back(name + ": sender address \"" + address + "\" vs \"" +
                                      oracle.fromAddress + "\"");
            }
            if (test_support::CollapseBlanks(shown) !=
                test_support::CollapseBlanks(oracle.fromName)) {
                differences.push_back(name + ": sender name \"" + shown + "\" vs \"" +
                                      oracle.fromName + "\"");
            }
        }
        // The file list's summary reads only the head, and must show the same.
        MessageSummary summary;
        // Starts again from the file and not from the loaded message, so this is an independent
        // second reading of the same headers.
        ReadMessageSummary(file.c_str(), summary);
        std::string summarySubject = mail::Utf16ToUtf8(summary.subject);
        // Only the oracle's text is collapsed: the summary has to deliver its subject with the
        // blanks already collapsed.
        if (oracle.hasSubject && summarySubject != test_support::CollapseBlanks(oracle.subject)) {
            differences.push_back(name + ": summary subject \"" + summarySubject + "\" vs \"" +
                                  oracle.subject + "\"");
        }
        std::string summaryAddress = mail::Utf16ToUtf8(summary.sender_address);
        // There is no exception for placeholders here. The summary's address must equal the
        // oracle's exactly, or the message must be listed as a known difference.
        if (oracle.hasFrom && summaryAddress != oracle.fromAddress) {
            differences.push_back(name + ": summary sender \"" + summaryAddress + "\" vs \"" +
                                  oracle.fromAddress + "\"");
        }
    }
    for (const auto& difference : differences) {
        // "folder/file: what" names a difference; the texts compared follow in quotes.
        std::string key = difference.substr(0, difference.find(" \""));
        // A difference such as x/1.eml: summary subject "a" vs "b" is looked up as x/1.eml:
        // summary subject. The wording before the first quote must therefore match the keys of the
        // map exactly.
        auto known = knownDifferences.find(key);
        if (known == knownDifferences.end()) {
            ADD_FAILURE() << difference;
        } else {
            std::cout << "known difference, " << known->second << ": " << difference << "\n";
        }
    }
    std::cout << files.size() << " messages: " << loaded << " loaded, " << refused << " refused, "
              << compared << " compared with an oracle; modes " << byMode[0] << "/" << byMode[1]
              << "/" << byMode[2] << "\n";
    // Without this the test would pass even if no oracle file had been found.
    EXPECT_GT(compared, 0);
}

}  // namespace
