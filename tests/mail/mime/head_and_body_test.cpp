/*
 * Checks how raw text is divided into header fields and a body, and how a single field is then
 * looked up. The split first has to judge whether the opening paragraph is a header at all; if
 * not, the whole text is body. Fields come back in order, unfolded and trimmed, with repeats kept.
 * Lookup goes by the full name and returns the first match.
 */
#include "mail/mime/head_and_body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "name=value" per field, joined by "|".
std::string Fields(const mail::HeaderFieldList& fields) {
    std::string out;
    for (const auto& field : fields) {
        // Adds the separator only between fields, so an empty list gives an empty string.
        if (!out.empty()) out += "|";
        out += field.name + "=" + field.value;
    }
    return out;
}

TEST(HeadAndBody, SplitsAtTheFirstBlankLine) {
    struct Case {
        const char* label;
        std::string_view text;
        std::string fields;
        std::string_view body;
    };
    // Either line ending forms the blank line, and blank lines further down stay in the body
    // untouched. A continuation belongs to the field above it, so it goes when that field is
    // dropped for its empty name. One stray line among real fields is skipped without turning the
    // header into body.
    const Case cases[] = {
        {"bare LF", "From: a\nTo: b\n\nbody\r\n\r\nmore", "From=a|To=b", "body\r\n\r\nmore"},
        {"CR LF", "From: a\r\nTo: b\r\n\r\nbody\n\nmore", "From=a|To=b", "body\n\nmore"},
        {"no blank line: all head", "From: a\r\nSubject: s\r\n", "From=a|Subject=s", ""},
        {"continuations joined by one space",
         "Subject:  Hello \r\n   world\r\n\tagain \r\nFrom: x\r\n\r\nb",
         "Subject=Hello world again|From=x", "b"},
        {"empty name dropped with its continuation",
         ": orphan\r\n  continued\r\nFrom: x\r\nTo: y\r\nCc: z\r\nSubject: s\r\n\r\nb",
         "From=x|To=y|Cc=z|Subject=s", "b"},
        {"line without colon skipped", "From: x\r\nTo: y\r\nstray line\r\n\r\nb", "From=x|To=y",
         "b"},
        {"repeated names kept in order", "Received: 1\r\nReceived: 2\r\n\r\n",
         "Received=1|Received=2", ""},
        {"part head behind junk", "0_tail\r\nContent-Type: text/html\r\n\r\n<p>x</p>",
         "Content-Type=text/html", "<p>x</p>"},
    };
    for (const auto& c : cases) {
        mail::HeaderFieldList fields;
        std::string_view body;
        mail::SplitHeadAndBody(c.text, fields, body);
        EXPECT_EQ(Fields(fields), c.fields) << c.label;
        // The body is compared byte for byte, so it must begin directly after the blank line.
        EXPECT_EQ(body, c.body) << c.label;
    }
}

TEST(HeadAndBody, TextWithoutHeaderIsAllBody) {
    // A first paragraph that is no header block stays part of the body, colons, links and all.
    const std::string_view texts[] = {
        "Dear Bob,\nthanks for the note.\n\nSee you: Ann\n",
        "Hi,\r\nthe link:\r\nhttps://example.org/a\r\n\r\nBye\r\n",
        "Note: buy milk\nand bread\nand eggs\n\nmore\n",
        "one paragraph, no blank line",
        "\n\nstarts with a blank line",
    };
    for (std::string_view text : texts) {
        mail::HeaderFieldList fields;
        std::string_view body;
        mail::SplitHeadAndBody(text, fields, body);
        // The view must cover the whole input, leading line breaks included; the field list is not
        // checked here.
        EXPECT_EQ(body, text);
    }
}

TEST(HeadAndBody, PicksTheFirstFieldOfExactlyThatName) {
    // "Fromage" comes first to catch a lookup that compares only the beginning of a name.
    mail::HeaderFieldList fields = {
        {"Fromage", "cheese"}, {"FROM", "first"}, {"From", "second"}, {"Subject", ""}};
    // Case is ignored, so FROM matches and wins over the later From because it stands first.
    EXPECT_EQ(mail::PickHeaderField(fields, "From"), "first");
    // A field with an empty value and a missing field both give an empty result, so a caller
    // cannot tell them apart this way.
    EXPECT_EQ(mail::PickHeaderField(fields, "subject"), "");
    // A shorter name must not match a longer field either.
    EXPECT_EQ(mail::PickHeaderField(fields, "Fro"), "");
    EXPECT_EQ(mail::PickHeaderField(fields, "Date"), "");
}

}  // namespace
