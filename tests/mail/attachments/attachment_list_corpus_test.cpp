// Lists the attachments of every message of the shared mail corpus as a message page does, and
// compares names and decoded sizes with the oracle that another parser wrote beside each
// message. Every size the list gives as exact is also checked against a real decode of the body.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mail/attachments/attachment_list.h"
#include "mail/message/message_loader.h"
#include "mail/mime/mime_part_walk.h"
#include "mail/text/base64.h"
#include "mail/text/text_helpers.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One attachment part as the oracle describes it. ReadOracle fills it, ReasonNotListed decides
// whether a page would list it, and Compare holds it against a row. An unset name and an empty one
// count alike as no name.
struct OracleAttachment {
    std::optional<std::string> name;
    std::string mediaType;  // "" when the part has no Content-Type
    bool attachmentDisposition = false;
    std::string contentId;
    // Stays -1 when the part's body is none of the four kinds that ReadOracle knows.
    int64_t size = -1;  // decoded bytes
};

// The oracle's attachment parts. Sizes: the bytes of a decoded body, the text of a text body as
// UTF-8, and for an attached message the span of its top part in the (decoded) text.
std::vector<OracleAttachment> ReadOracle(const json& tree) {
    std::vector<OracleAttachment> attachments;
    // "attachments" holds indexes into "parts". Their order is kept, because Compare pairs the
    // oracle with the rows by position.
    for (const auto& index : tree["attachments"]) {
        const json& part = tree["parts"][index.get<size_t>()];
        OracleAttachment attachment;
        for (const auto& header : part["headers"]) {
            const std::string name = header["name"];
            if (name == "content_id" && header["value"].contains("Text")) {
                attachment.contentId = header["value"]["Text"].get<std::string>();
            }
            // The parsed values of both Content-Type and Content-Disposition sit under the key
            // "ContentType", so the header's name has to tell them apart. contains() is false for
            // a value that is not an object, which skips headers of other shapes.
            if (!header["value"].contains("ContentType")) continue;
            const json& value = header["value"]["ContentType"];
            const bool isDisposition = name == "content_disposition";
            if (name == "content_type") {
                attachment.mediaType = value["c_type"].get<std::string>();
                // The subtype may be null; the media type is then the main type alone, without a
                // slash.
                if (value["c_subtype"].is_string()) {
                    attachment.mediaType += "/" + value["c_subtype"].get<std::string>();
                }
            }
            if (isDisposition) attachment.attachmentDisposition = value["c_type"] == "attachment";
            if (!value["attributes"].is_array()) continue;
            for (const auto& attribute : value["attributes"]) {
                const std::string key = attribute["name"];
                // The file name of the disposition wins in either header order: it overwrites a
                // name taken from Content-Type before it, and a Content-Type that comes later
                // finds the name already set.
                if ((isDisposition && key == "filename") ||
                    (name == "content_type" && key == "name" && !attachment.name)) {
                    attachment.name = attribute["value"].get<std::string>();
                }
            }
        }
        const json& body = part["body"];
        if (body.contains("Text")) {
            // The string has to be taken out first, because size() of a JSON string value is 1.
            // The binary bodies below are JSON arrays with one element per byte, so size() counts
            // their bytes directly.
            attachment.size = static_cast<int64_t>(body["Text"].get<std::string>().size());
        } else if (body.contains("Binary")) {
            attachment.size = static_cast<int64_t>(body["Binary"].size());
        } else if (body.contains("InlineBinary")) {
            attachment.size = static_cast<int64_t>(body["InlineBinary"].size());
        } else if (body.contains("Message")) {
            // Inside a multipart/digest a part without Content-Type is a message by default.
            // Without this line ReasonNotListed would take the empty type for body text.
            if (attachment.mediaType.empty()) attachment.mediaType = "message/rfc822";
            const json& top = body["Message"]["parts"][0];
            // The span starts at the headers of the attached message, not at its body: a header
            // offset of 120 and an end of 500 give 380 bytes.
            attachment.size =
                top["offset_end"].get<int64_t>() - top["offset_header"].get<int64_t>();
        }
        attachments.push_back(std::move(attachment));
    }
    return attachments;
}

// Oracle attachments that no page lists, by the rules of the list; the reason, or "" when the
// attachment should be listed.
std::string ReasonNotListed(const OracleAttachment& attachment, const std::string& bodyHtmlLower) {
    // This check comes first because it outranks both a name and an attachment disposition. The
    // body must already be lower-case, while the id may have any case; an empty id is never
    // referenced.
    if (mail::IsContentIdReferenced(bodyHtmlLower, attachment.contentId)) {
        return "an image that the body shows by its Content-ID is not listed";
    }
    const std::string& type = attachment.mediaType;
    const bool named = attachment.name && !attachment.name->empty();
    // A name or an attachment disposition is enough for any type except the signatures, so a
    // text/plain part named notes.txt is listed. The rules further down see only parts that have
    // neither.
    if (named || attachment.attachmentDisposition) {
        if (type == "application/pgp-signature" || type == "application/pkcs7-signature" ||
            type == "application/x-pkcs7-signature") {
            return "signature parts are not listed";
        }
        return "";
    }
    // A part without Content-Type counts as text here, which is the MIME default.
    if (type.empty() || type.starts_with("text/")) {
        return "an unnamed text part without attachment disposition is body text, not an "
               "attachment";
    }
    // Delivery reports, for instance, end here: message/delivery-status without a name is not
    // listed. The type is part of the reason, so the printed summary counts each such type on its
    // own.
    if (type.starts_with("message/") && type != "message/rfc822" && type != "message/global") {
        return "an unnamed " + type + " part is not an attachment";
    }
    return "";
}

// Where the oracle reads the structure of a message differently from what its reader sees.
const std::map<std::string, std::string> kKnownDifferences = {
    {"parser-suite-malformed/002.eml",
     "a multipart without a single delimiter line has no parts; the oracle takes its body for "
     "a text part"},
    {"parser-suite-malformed/017.eml",
     "the Content-Disposition lacks its type (\";\") but carries the file name image001.png, "
     "which the list keeps; the oracle drops it"},
    {"parser-suite-malformed/012.eml",
     "the outer boundary ends the inner multipart, whose closing delimiter is missing, so the "
     "third attached message (333) is a part of its own; the oracle lets the second swallow it"},
    {"parser-suite-thirdparty/015.eml",
     "three named attached messages (training-mail.txt, office-reply.txt, shop-mail.txt) whose "
     "inner multiparts never close; the oracle lets the first swallow the other two"},
    {"parser-suite-rfc/000.eml",
     "the audio/basic and image/jpeg parts say base64 but hold placeholder prose; the list "
     "estimates three quarters of the text, the oracle keeps the raw text"},
};

// The HTML the page would show: every text/html part outside attached messages.
std::string BodyHtml(const mail::MimeMessage& message, const mail::MimePart& part) {
    // Only the type decides, so an HTML part with a file name adds its text too. A leaf of another
    // type has no children and adds nothing.
    if (part.type == "text" && part.subtype == "html") return message.PartContent(part);
    std::string html;
    for (const auto& child : part.children) html += BodyHtml(message, child);
    return html;
}

std::vector<fs::path> CorpusMessages(const fs::path& folder) {
    std::vector<fs::path> files;
    // The directory iterator would throw on a missing folder; an empty result lets the caller
    // decide what that means.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// A "~" after the size marks an estimate, as in "notes.txt" (5~).
std::string Describe(const mail::AttachmentRow& row) {
    return "\"" + row.fileName + "\" (" + std::to_string(row.size) + (row.exact ? "" : "~") + ")";
}

std::string Describe(const OracleAttachment& attachment) {
    return "\"" + attachment.name.value_or("") + "\" " + attachment.mediaType + " (" +
           std::to_string(attachment.size) + ")";
}

// The differences between the list and the oracle's listed attachments, one text each.
std::vector<std::string> Compare(const std::vector<mail::AttachmentRow>& rows,
                                 const std::vector<OracleAttachment>& oracle) {
    std::vector<std::string> differences;
    // With different counts, pairing by position would report a false difference for each row
    // after the gap, so one text shows both lists whole.
    if (rows.size() != oracle.size()) {
        std::string text = std::to_string(rows.size()) + " attachments listed, the oracle has " +
                           std::to_string(oracle.size()) + ":";
        for (const auto& row : rows) text += " " + Describe(row);
        text += " vs";
        for (const auto& attachment : oracle) text += " " + Describe(attachment);
        differences.push_back(text);
        return differences;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const auto& expected = oracle[i];
        const std::string which = "attachment " + std::to_string(i + 1) + ": ";
        // A name from the oracle must match byte for byte. Where it has none, the row's name must
        // be one that the list made up itself.
        if (expected.name && !expected.name->empty()) {
            if (row.fileName != *expected.name) {
                differences.push_back(which + "name " + Describe(row) + " vs " +
                                      Describe(expected));
            }
        } else if (!row.madeUp) {
            differences.push_back(which + "named " + Describe(row) +
                                  " where the oracle has no name");
        }
        // An estimate is never below the decoded size: it is the encoded length or three
        // quarters of it.
        const bool sizeAgrees = row.exact ? row.size == expected.size : row.size >= expected.size;
        if (!sizeAgrees) {
            differences.push_back(which + "size " + Describe(row) + " vs " + Describe(expected));
        }
    }
    return differences;
}

TEST(AttachmentListCorpus, NamesAndSizesAgreeWithTheOracle) {
    const fs::path corpus = test_support::CorpusFolder();
    std::vector<fs::path> files = CorpusMessages(corpus / "eml");
    if (files.empty()) POSTREL_SKIP_OR_FAIL("mail corpus not found at " << corpus);
    // Only the eml folder is required; a missing msg folder just adds no files.
    for (const auto& file : CorpusMessages(corpus / "msg")) files.push_back(file);

    int listed = 0, compared = 0, rowsChecked = 0;
    std::set<std::string> differingMessages;
    std::map<std::string, int> notListedByReason;
    for (const fs::path& file : files) {
        // Parent folder and file name, such as "parser-suite-rfc/000.eml", form the key that
        // kKnownDifferences uses.
        const std::string name =
            file.parent_path().filename().string() + "/" + file.filename().string();
        mail::LoadedMessage loaded;
        // A message that does not load is passed over without a failure and shows only as a gap
        // between the two totals printed at the end.
        if (!mail::LoadMessageFile(file, loaded)) continue;
        const std::string bodyHtml = BodyHtml(loaded.message, loaded.message.root());
        std::vector<mail::AttachmentRow> rows;
        mail::BuildAttachmentList(loaded.message, &loaded.text, bodyHtml, rows, true);
        ++listed;

        // Exact sizes are the sizes of the decoded bodies.
        std::vector<mail::MimePartRecord> records;
        // The records must come from the same text as the rows, because row.index is used as a
        // position in them.
        mail::CollectMimeParts(loaded.text, records);
        for (const auto& row : rows) {
            ++rowsChecked;
            EXPECT_FALSE(row.fileName.empty()) << name;
            // Only rows from the raw walk carry an index into these records. A failed ASSERT ends
            // the whole test, not just this message.
            ASSERT_TRUE(row.fromWalk) << name;
            // A negative index turns into a huge size_t and fails here as well.
            ASSERT_LT(static_cast<size_t>(row.index), records.size()) << name;
            const auto& record = records[static_cast<size_t>(row.index)];
            const std::string_view body =
                std::string_view(loaded.text).substr(record.bodyStart, record.bodyLength);
            if (row.exact && record.base64) {
                EXPECT_EQ(row.size, static_cast<int64_t>(mail::Base64Decode(body).size()))
                    << name << " " << Describe(row);
            } else if (row.exact) {
                // Without base64 an exact size must equal the raw length of the body; this
                // includes an empty body in any encoding, with size 0.
                EXPECT_EQ(row.size, static_cast<int64_t>(body.size())) << name;
            }
        }

        // The loaded text has CRLF line ends; so has the text of the ".crlf.json" oracle.
        fs::path oracleFile = file;
        // Turns 002.eml into 002.crlf.json. Messages without such a file get only the decode check
        // above.
        oracleFile.replace_extension(".crlf.json");
        if (!fs::exists(oracleFile)) continue;
        // With exceptions switched off, broken JSON comes back as a discarded value, which the
        // next line turns into a failure naming the file.
        const json tree = json::parse(test_support::ReadFile(oracleFile), nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << oracleFile;
        ++compared;
        std::vector<OracleAttachment> oracle;
        for (auto& attachment : ReadOracle(tree)) {
            const std::string reason = ReasonNotListed(attachment, mail::ToLowerAscii(bodyHtml));
            if (reason.empty()) {
                oracle.push_back(std::move(attachment));
            } else {
                ++notListedByReason[reason];
            }
        }

        const std::vector<std::string> differences = Compare(rows, oracle);
        const auto known = kKnownDifferences.find(name);
        // An entry in the table excuses every difference of its message, not only the one it
        // describes; these are printed instead of failing.
        for (const auto& difference : differences) {
            if (known == kKnownDifferences.end()) {
                ADD_FAILURE() << name << ": " << difference;
            } else {
                std::cout << "known difference, " << known->second << ": " << name << ": "
                          << difference << "\n";
            }
        }
        if (!differences.empty()) differingMessages.insert(name);
    }

    for (const auto& [reason, count] : notListedByReason) {
        std::cout << "listed by the oracle, not by the page (" << count << " parts): " << reason
                  << "\n";
    }
    // Keeps the table from going stale: an entry fails as soon as its message shows no difference,
    // and also when the message is absent, does not load or has no oracle.
    for (const auto& [name, reason] : kKnownDifferences) {
        EXPECT_TRUE(differingMessages.count(name) > 0)
            << name << " agrees with the oracle now; drop it from the known differences";
    }
    std::cout << files.size() << " messages: " << listed << " listed (" << rowsChecked
              << " attachments), " << compared << " compared with an oracle\n";
    // Without this the test would pass even if not a single oracle file were found.
    EXPECT_GT(compared, 0);
}

}  // namespace
