// Builds the body section of every loadable message of the shared mail corpus and checks that a
// message whose oracle lists a text or HTML body shows some text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

#include "mail/message/message_loader.h"
#include "mail/page/body_section.h"
#include "mail/text/html_to_text.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

bool HasVisibleText(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > ' ' && c != 0x7f; });
}

// The visible text of the body the oracle would show: its html_body parts (which fall back to
// the text parts when a message has no HTML), HTML read as a person reads it.
std::string OracleBodyText(const fs::path& file) {
    std::string text;
    nlohmann::json tree = nlohmann::json::parse(test_support::ReadFile(file), nullptr, false);
    if (tree.is_discarded() || !tree.contains("parts") || !tree.contains("html_body")) {
        return text;
    }
    const auto& parts = tree["parts"];
    for (const auto& index : tree["html_body"]) {
        if (!index.is_number_unsigned() || index.get<size_t>() >= parts.size()) continue;
        const auto& body = parts[index.get<size_t>()]["body"];
        if (body.contains("Html") && body["Html"].is_string()) {
            text += mail::HtmlToText(body["Html"].get<std::string>());
        } else if (body.contains("Text") && body["Text"].is_string()) {
            text += body["Text"].get<std::string>();
        }
    }
    return text;
}

TEST(BodySectionCorpus, EveryLoadableMessageGetsABody) {
    const std::vector<fs::path> files = test_support::CorpusEmlFiles({"eml"});
    if (files.empty()) {
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder() / "eml");
    }
    int built = 0, withOracleText = 0;
    for (const fs::path& file : files) {
        mail::LoadedMessage message;
        if (!mail::LoadMessageFile(file, message)) continue;
        const std::string name =
            file.parent_path().filename().string() + "/" + file.filename().string();
        fs::path oracle = file;
        oracle.replace_extension(".json");
        const bool expectText = fs::exists(oracle) && HasVisibleText(OracleBodyText(oracle));
        withOracleText += expectText ? 1 : 0;
        for (bool sanitize : {false, true}) {
            test_support::TempFolder work;
            mail::PageOptions options;
            options.messageText = &message.text;
            options.extraTextParts = true;
            options.sanitize = sanitize;
            std::string body, collected, error;
            uint64_t inlineBytes = 0;
            ASSERT_TRUE(mail::BuildBodySection(message, work.path(), options, body, collected,
                                               inlineBytes, error))
                << name << ": " << error;
            EXPECT_TRUE(error.empty()) << name;
            EXPECT_FALSE(body.empty()) << name;
            if (expectText) {
                EXPECT_NE(body, "<p><em>(No displayable body)</em></p>") << name;
                EXPECT_TRUE(HasVisibleText(mail::HtmlToText(body))) << name << ": " << body;
            }
        }
        ++built;
    }
    std::cout << files.size() << " messages, " << built << " body sections built, "
              << withOracleText << " with body text in the oracle\n";
    EXPECT_GT(built, 0);
}

}  // namespace
