#pragma once

// Builds the body section of a message written in a test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/message/message_loader.h"
#include "mail/page/body_section.h"
#include "tests/test_support.h"

namespace body_fixture {

struct BodyResult {
    bool ok = false;
    std::string body;
    std::string collected;
    std::string error;
    uint64_t inlineBytes = 0;
};

// Loads the message text and builds its body section with the assets in assetsFolder.
inline BodyResult BuildBody(const std::string& text, const std::filesystem::path& assetsFolder,
                            const mail::PageOptions& options = {}) {
    BodyResult result;
    mail::LoadedMessage message;
    if (!mail::LoadMessageText(text, message)) {
        ADD_FAILURE() << "fixture not loaded: " << message.error;
        return result;
    }
    result.ok = mail::BuildBodySection(message, assetsFolder, options, result.body,
                                       result.collected, result.inlineBytes, result.error);
    return result;
}

// A message with the given content headers and body, LF line ends.
inline std::string Message(const std::string& contentHeaders, const std::string& body) {
    return "From: Sender <sender@example.com>\nTo: to@example.com\nSubject: Test\n"
           "MIME-Version: 1.0\n" +
           contentHeaders + "\n" + body;
}

// A multipart message with boundary "b" and the given parts, each its headers, a blank line and
// its body.
inline std::string Multipart(const std::string& subtype, std::initializer_list<std::string> parts) {
    std::string body = "preamble\n";
    for (const std::string& part : parts) body += "--b\n" + part + "\n";
    body += "--b--\n";
    return Message("Content-Type: multipart/" + subtype + "; boundary=\"b\"\n", body);
}

inline constexpr const char* kPreOpen =
    "<pre style=\"white-space:pre-wrap;font-family:Segoe UI, sans-serif, Symbola;\">";

inline std::string Pre(const std::string& escaped) { return kPreOpen + escaped + "</pre>"; }

}  // namespace body_fixture
