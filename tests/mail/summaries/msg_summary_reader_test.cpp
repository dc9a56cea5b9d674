/*
 * Describes small .msg files through MsgFile, writes them to a temporary folder, runs
 * mail::ReadMsgSummary on them and compares the resulting record with expected UTF-8 text. Many
 * tests are tables: a row holds a name, a file recipe and the expected fields, and the name is
 * streamed into the checks so that a failing row can be found. Read carries a recipe through the
 * write and read steps, starting from a record with leftover values, so that clearing is tested
 * along the way. The last three tests bypass it to feed damaged bytes, unreadable paths and bare
 * time values.
 */
#include "mail/summaries/msg_summary_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/summaries/msg_properties.h"
#include "mail/text/utf8.h"
#include "tests/mail/summaries/msg_fixture.h"
#include "tests/mail/summaries/summary_text.h"
#include "tests/test_support.h"

namespace {

using msg_fixture::FileTime;
using msg_fixture::MsgFile;
using test_support::TempFolder;

// Property ids. A string property lives in a stream whose name joins the id and a type in hex:
// kSubject with type 0x001F (UTF-16 text) gives __substg1.0_0037001F, the name that a test below
// spells in lower case.
constexpr uint16_t kSubject = 0x0037;
constexpr uint16_t kSenderName = 0x0C1A;
constexpr uint16_t kSentRepresentingName = 0x0042;
constexpr uint16_t kSenderSmtp = 0x5D01;
constexpr uint16_t kSenderEmail = 0x0C1F;
constexpr uint16_t kSentRepresentingSmtp = 0x5D02;
constexpr uint16_t kSentRepresentingEmail = 0x0065;
constexpr uint16_t kTransportHeaders = 0x007D;

std::string U8(const std::u16string& text) { return mail::Utf16ToUtf8(text); }

// Keeps the library's complaints about damaged files (warnings and failed checks, logged in
// several domains) off the test output.
class QuietCompoundFileWarnings {
public:
    // g_log_set_default_handler works on the whole process and returns the handler it replaces.
    // The lambda captures nothing, so it converts to the plain function pointer GLib takes.
    QuietCompoundFileWarnings()
        : previous_(g_log_set_default_handler(
              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr)) {}
    // GLib handed back only the function, so it is reinstalled with null user data. Nested objects
    // must end in reverse order of creation, as locals do, or an older handler would replace one
    // that is still wanted.
    ~QuietCompoundFileWarnings() { g_log_set_default_handler(previous_, nullptr); }
    // A copy would put the old handler back at its own end, while the first object still needs the
    // silence.
    QuietCompoundFileWarnings(const QuietCompoundFileWarnings&) = delete;
    QuietCompoundFileWarnings& operator=(const QuietCompoundFileWarnings&) = delete;

private:
    GLogFunc previous_;
};

struct Summary {
    bool ok;
    mail::SummaryRecord record;
};

// Writes the file, reads it back and returns both the result flag and the record, so that a test
// can check the fields after a refusal too.
Summary Read(const MsgFile& file) {
    TempFolder folder;
    std::filesystem::path path = folder / "message.msg";
    // EXPECT and not ASSERT, because a fatal assertion returns without a value, which compiles
    // only in a void function.
    EXPECT_TRUE(file.Write(path));
    Summary result;
    // Leftovers that ReadMsgSummary has to clear. A row without a subject expects an empty one and
    // a row without a time expects "no date", so a reader that only wrote what it found would fail
    // both.
    result.record.subject = u"stale";
    result.record.has_date = true;
    result.ok = mail::ReadMsgSummary(path, result.record);
    return result;
}

// The creation time lies a day before the submit time, so the expected date tells which one was
// used. The text is cleaned too: the tab with its blank and the run of three blanks shrink to one
// blank each, the line end goes, and the quotes around the name are dropped.
TEST(MsgSummaryReader, ReadsUnicodePropertiesAndTheSubmitTimeAsUtc) {
    Summary s = Read(MsgFile()
                         .Property(msg_fixture::kTagCreationTime, FileTime(2021, 3, 1, 1, 2, 3))
                         .Property(msg_fixture::kTagSubmitTime, FileTime(2021, 3, 2, 9, 5, 7))
                         .Unicode(kSubject, u"  Quarterly\t report \u00e9t\u00e9\r\n")
                         .Unicode(kSenderName, u"\"J\u00fcrgen   M\u00fcller\"")
                         .Unicode(kSenderEmail, u"juergen@example.com"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(U8(s.record.subject), "Quarterly report \u00e9t\u00e9");
    EXPECT_EQ(U8(s.record.sender_name), "J\u00fcrgen M\u00fcller");
    EXPECT_EQ(U8(s.record.sender_address), "juergen@example.com");
    // The property holds no zone; a file time counts in UTC, hence the offset +0000.
    EXPECT_EQ(DateText(s.record), "2021-03-02 09:05:07 +0000");
}

TEST(MsgSummaryReader, DateFallsBackFromSubmitToDeliveryToCreationTime) {
    const uint64_t kDelivery = FileTime(2020, 2, 29, 23, 59, 59);
    const uint64_t kCreation = FileTime(1999, 12, 31, 0, 0, 0);
    struct Case {
        const char* name;
        MsgFile file;
        const char* date;
    };
    // A stored zero counts as no time: submit is 0, delivery is absent, so creation supplies
    // 1999-12-31. The last file has no time but does have a subject, so the read succeeds while
    // has_date must end up false.
    const Case cases[] = {
        {"delivery when no submit time",
         MsgFile()
             .Property(msg_fixture::kTagCreationTime, kCreation)
             .Property(msg_fixture::kTagDeliveryTime, kDelivery),
         "2020-02-29 23:59:59 +0000"},
        {"zero submit time is skipped",
         MsgFile()
             .Property(msg_fixture::kTagSubmitTime, 0)
             .Property(msg_fixture::kTagCreationTime, kCreation),
         "1999-12-31 00:00:00 +0000"},
        {"no time at all", MsgFile().EmptyTable().Unicode(kSubject, u"x"), "no date"},
    };
    for (const Case& c : cases) {
        Summary s = Read(c.file);
        EXPECT_TRUE(s.ok) << c.name;
        EXPECT_EQ(DateText(s.record), c.date) << c.name;
    }
}

// The code page is sought in this order: message code page, code page of the message locale,
// internet code page, Windows-1252. Where a row has two usable sources they disagree, so the
// decoded subject shows which one won.
TEST(MsgSummaryReader, EightBitStringsUseTheCodePageOfThePropertyTable) {
    // "Привет" in Windows-1251 and the same bytes read as Windows-1252.
    const std::string kCyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";
    struct Case {
        const char* name;
        MsgFile file;
        const char* subject;
    };
    // The same byte gives different text: 0xF6 is U+00F6 in Windows-1252 and U+0446 in
    // Windows-1251, and both occur as expected values. Byte 0x80 must become the euro sign, which
    // separates Windows-1252 from Latin-1, where it is a control character. Some literals are cut
    // in two because a hex escape takes in every hex digit that follows: "\xF3d" would be one
    // escape, too large for a char.
    const Case cases[] = {
        {"message code page",
         MsgFile().Property(msg_fixture::kTagMessageCodePage, 1251).EightBit(kSubject, kCyrillic),
         "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"message code page wins over an earlier internet code page",
         MsgFile()
             .Property(msg_fixture::kTagInternetCodePage, 1252)
             .Property(msg_fixture::kTagMessageCodePage, 1251)
             .EightBit(kSubject, kCyrillic),
         "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"message code page wins over a later internet code page",
         MsgFile()
             .Property(msg_fixture::kTagMessageCodePage, 1252)
             .Property(msg_fixture::kTagInternetCodePage, 1251)
             .EightBit(kSubject, "\xF6\xE4\xFC"),
         "\u00f6\u00e4\u00fc"},
        {"the message locale's code page before the internet code page",
         MsgFile()
             .Property(msg_fixture::kTagInternetCodePage, 65001)
             .Property(msg_fixture::kTagMessageLocale, 1049)
             .EightBit(kSubject, kCyrillic),
         "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"message code page wins over the message locale",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1049)
             .Property(msg_fixture::kTagMessageCodePage, 1252)
             .EightBit(kSubject, "\xF6"),
         "\u00f6"},
        {"Traditional Chinese locale: Big5",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1028)
             .EightBit(kSubject, "\xA4\xA4\xA4\xE5"),
         "\u4e2d\u6587"},
        {"Simplified Chinese locale: GBK",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 2052)
             .EightBit(kSubject, "\xD6\xD0\xCE\xC4"),
         "\u4e2d\u6587"},
        {"Japanese locale: Shift_JIS",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1041)
             .EightBit(kSubject, "\x93\xFA\x96\x7B"),
         "\u65e5\u672c"},
        {"Korean locale: the unified Hangul code",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1042)
             .EightBit(kSubject, "\xC7\xD1\xB1\xB9"),
         "\ud55c\uad6d"},
        {"Polish locale: Central European",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1045)
             .EightBit(kSubject,
                       "\xB3\xF3"
                       "d\xBF"),
         "\u0142\u00f3d\u017c"},
        {"Thai locale",
         MsgFile().Property(msg_fixture::kTagMessageLocale, 1054).EightBit(kSubject, "\xA1"),
         "\u0e01"},
        {"a locale without an ANSI code page falls to the internet code page",
         MsgFile()
             .Property(msg_fixture::kTagMessageLocale, 1067)
             .Property(msg_fixture::kTagInternetCodePage, 1251)
             .EightBit(kSubject, kCyrillic),
         "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"no locale: the internet code page",
         MsgFile().Property(msg_fixture::kTagInternetCodePage, 1251).EightBit(kSubject, "\xF6"),
         "\u0446"},
        {"unknown locale, no internet code page: the ANSI code page",
         MsgFile().Property(msg_fixture::kTagMessageLocale, 0x0400).EightBit(kSubject, "Caf\xE9"),
         "Caf\u00e9"},
        {"no code page: the ANSI code page", MsgFile().EightBit(kSubject, "Caf\xE9 \x80 5"),
         "Caf\u00e9 \u20ac 5"},
        {"unknown code page: the ANSI code page",
         MsgFile().Property(msg_fixture::kTagMessageCodePage, 4711).EightBit(kSubject, "Caf\xE9"),
         "Caf\u00e9"},
        {"UTF-8 code page",
         MsgFile()
             .Property(msg_fixture::kTagMessageCodePage, 65001)
             .EightBit(kSubject,
                       "Gr\xC3\xBC\xC3\x9F"
                       "e"),
         "Gr\u00fc\u00dfe"},
        {"trailing NULs removed", MsgFile().EightBit(kSubject, std::string("abc\0\0", 5)), "abc"},
        {"unicode stream preferred over the 8-bit one",
         MsgFile().Unicode(kSubject, u"wide").EightBit(kSubject, "narrow"), "wide"},
    };
    for (const Case& c : cases) {
        Summary s = Read(c.file);
        EXPECT_TRUE(s.ok) << c.name;
        EXPECT_EQ(U8(s.record.subject), c.subject) << c.name;
    }
}

// The sender SMTP address beats the sender e-mail address, and the sent-representing ones stand in
// when those are unusable. A poor candidate is passed over and does not end the search. Name and
// address are chosen separately, so a name may stand beside an address from another property, or
// beside none.
TEST(MsgSummaryReader, SenderNameAndAddressFallBackInOrder) {
    struct Case {
        const char* name;
        MsgFile file;
        const char* senderName;
        const char* senderAddress;
    };
    // In the first row the sender name is a blank, two quotes and a blank. Trimming leaves
    // nothing, so the sent-representing name is taken, and its two blanks collapse to one. In the
    // second row the directory path begins with a slash and has no at sign, so the search moves on
    // to the quoted address, which loses its blanks and quotes.
    const Case cases[] = {
        {"name of only quotes and blanks: the sent-representing name",
         MsgFile()
             .Unicode(kSenderName, u" \"\" ")
             .Unicode(kSentRepresentingName, u"Assistant  Desk")
             .Unicode(kSenderSmtp, u"desk@example.com"),
         "Assistant Desk", "desk@example.com"},
        {"Exchange directory address skipped",
         MsgFile()
             .Unicode(kSenderName, u"Kees")
             .Unicode(kSenderEmail, u"/O=EXCHANGELABS/OU=EXCHANGE/CN=RECIPIENTS/CN=KEES")
             .Unicode(kSentRepresentingSmtp, u" \"kees@example.nl\" "),
         "Kees", "kees@example.nl"},
        {"SMTP address before the e-mail address",
         MsgFile().Unicode(kSenderSmtp, u"smtp@example.com").Unicode(kSenderEmail, u"other@x.org"),
         "", "smtp@example.com"},
        {"last candidate",
         MsgFile()
             .Unicode(kSenderSmtp, u"no at sign")
             .Unicode(kSentRepresentingEmail, u"last@example.com"),
         "", "last@example.com"},
        {"placeholder address is no address",
         MsgFile()
             .Unicode(kSenderName, u"Nobody")
             .Unicode(kSenderSmtp, u"unknown.sender@mailvane.invalid"),
         "Nobody", ""},
        {"name beginning with a slash cleared",
         MsgFile().Unicode(kSenderName, u"/O=ORG/CN=X").Unicode(kSenderSmtp, u"x@example.com"), "",
         "x@example.com"},
    };
    for (const Case& c : cases) {
        Summary s = Read(c.file);
        EXPECT_TRUE(s.ok) << c.name;
        EXPECT_EQ(U8(s.record.sender_name), c.senderName) << c.name;
        EXPECT_EQ(U8(s.record.sender_address), c.senderAddress) << c.name;
    }
}

// Here the properties and the headers both offer a subject, a sender and a date. The property wins
// for the subject, the headers win for the sender and the date.
TEST(MsgSummaryReader, TransportHeadersGiveSenderAndDateWithTheirOffset) {
    // The Received field carries a date on its folded second line, which must not be taken for the
    // Date field. The sender name consists of two adjacent encoded words; RFC 2047 drops the blank
    // between such words, so the space in the expected name has to come from the encoded text.
    const std::u16string kHeaders =
        u"Received: from mx.example.com by mail.example.org;\r\n"
        u" Tue, 2 Mar 2021 04:00:00 +0000\r\n"
        u"From: =?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <jm@example.de>\r\n"
        u"Subject: =?iso-8859-1?Q?Gr=FC=DFe?=\r\n"
        u"Date: Tue, 02 Mar 2021 09:35:07 +0530\r\n"
        u"\r\n";
    // The submit time is the same instant as the header date: 09:35:07 less 5 h 30 min is 04:05:07
    // UTC. The printed clock time and offset therefore show which source was used, and that the
    // sender's local time is kept.
    Summary s = Read(MsgFile()
                         .Property(msg_fixture::kTagSubmitTime, FileTime(2021, 3, 2, 4, 5, 7))
                         .Unicode(kSubject, u"Subject property")
                         .Unicode(kSenderName, u"Display From Outlook")
                         .Unicode(kSenderEmail, u"/O=ORG/CN=JM")
                         .Unicode(kTransportHeaders, kHeaders));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(U8(s.record.subject), "Subject property");
    EXPECT_EQ(U8(s.record.sender_name), "J\u00fcrgen M\u00fcller");
    EXPECT_EQ(U8(s.record.sender_address), "jm@example.de");
    EXPECT_EQ(DateText(s.record), "2021-03-02 09:35:07 +0530");
}

// A usable header address replaces the property address and brings its name along if it has one.
// Without a usable address the headers may only supply a name that the properties lack.
TEST(MsgSummaryReader, TransportHeadersFillOnlyWhatThePropertiesLack) {
    struct Case {
        const char* name;
        MsgFile file;
        const char* subject;
        const char* senderName;
        const char* senderAddress;
        const char* date;
    };
    // In the first row the header address is a placeholder, so the header name is dropped with it
    // and the property pair stays whole, while the subject, for which there is no property, comes
    // from the headers. The second row's date has neither weekday nor seconds and still reads as
    // 10:00:00. Where From is empty, Sender takes its place. The introductory Microsoft line has
    // no colon and would spoil the block if it were not skipped first.
    const Case cases[] = {
        {"no usable header address: the property sender stays",
         MsgFile()
             .Unicode(kSenderName, u"Property Name")
             .Unicode(kSenderSmtp, u"prop@example.com")
             .EightBit(kTransportHeaders,
                       "From: Header Name <unknown.sender@mailvane.invalid>\r\nSubject: From "
                       "headers\r\n"),
         "From headers", "Property Name", "prop@example.com", "no date"},
        {"header name only when the property has none",
         MsgFile()
             .Unicode(kSubject, u"")
             .Unicode(kSenderSmtp, u"prop@example.com")
             .EightBit(kTransportHeaders, "From: Header Name\r\nDate: 1 Jan 2024 10:00 -0800\r\n"),
         "", "Header Name", "prop@example.com", "2024-01-01 10:00:00 -0800"},
        {"header address without a name keeps the property name",
         MsgFile()
             .Unicode(kSenderName, u"Property Name")
             .EightBit(kTransportHeaders, "From: hdr@example.com\r\n"),
         "", "Property Name", "hdr@example.com", "no date"},
        {"Sender field when From gives nothing",
         MsgFile().EightBit(kTransportHeaders,
                            "From: \r\nSender: \"Secretary\" <sec@example.com>\r\n"),
         "", "Secretary", "sec@example.com", "no date"},
        {"mail headers line skipped",
         MsgFile().Unicode(kTransportHeaders,
                           u"MICROSOFT Mail Internet Headers Version 2.0\r\n"
                           u"From: A <a@example.com>\r\nSubject: folded\r\n  subject line\r\n"),
         "folded subject line", "A", "a@example.com", "no date"},
        {"mail headers line alone leaves nothing",
         MsgFile()
             .Unicode(kSenderName, u"P")
             .Unicode(kTransportHeaders, u"Microsoft Mail Internet Headers"),
         "", "P", "", "no date"},
        {"headers that are no header block are ignored",
         MsgFile()
             .Property(msg_fixture::kTagSubmitTime, FileTime(2022, 5, 6, 7, 8, 9))
             .Unicode(kTransportHeaders, u"this is no header\r\nFrom: x@example.com\r\n"),
         "", "", "", "2022-05-06 07:08:09 +0000"},
        {"header date before 1602: the property time",
         MsgFile()
             .Property(msg_fixture::kTagSubmitTime, FileTime(2022, 5, 6, 7, 8, 9))
             .Unicode(kTransportHeaders, u"Date: Mon, 1 Jan 1601 00:00:00 +0000\r\n"),
         "", "", "", "2022-05-06 07:08:09 +0000"},
        {"body after the header block is not read",
         MsgFile().Unicode(kTransportHeaders,
                           u"X-Mailer: x\r\n\r\nFrom: late@example.com\r\nSubject: late\r\n"),
         "", "", "", "no date"},
    };
    // Refused headers do not harm the rest. A first line that is no field discards the whole
    // block, including the From line after it, and a header date in 1601 is rejected, so both rows
    // fall back to the submit time. A blank line ends the block, which keeps the From and Subject
    // lines of a body out of the record.
    for (const Case& c : cases) {
        Summary s = Read(c.file);
        EXPECT_TRUE(s.ok) << c.name;
        EXPECT_EQ(U8(s.record.subject), c.subject) << c.name;
        EXPECT_EQ(U8(s.record.sender_name), c.senderName) << c.name;
        EXPECT_EQ(U8(s.record.sender_address), c.senderAddress) << c.name;
        EXPECT_EQ(DateText(s.record), c.date) << c.name;
    }
}

// The rows separate an empty property from an unreadable file: an empty table or an empty subject
// stream is enough for success, while a file offering neither a usable table nor a subject fails.
TEST(MsgSummaryReader, MissingAndOversizedProperties) {
    struct Case {
        const char* name;
        MsgFile file;
        bool ok;
        const char* subject;
    };
    // 1,048,578 bytes, one UTF-16 unit past 1 MiB. The length is even, so the size alone speaks
    // against the stream.
    const std::string kHugeUnicode(1048576 + 2, 'a');
    // The 31-byte table is one byte short of the 32-byte header that a top-level property table
    // starts with. The five bytes a, 0, b, 0, c hold two whole UTF-16 units, so the odd byte is
    // dropped and "ab" remains. The explicit length is needed because a string built from a plain
    // literal would stop at the first zero byte.
    const Case cases[] = {
        {"only an empty property table", MsgFile().EmptyTable(), true, ""},
        {"only an empty subject stream", MsgFile().Unicode(kSubject, u""), true, ""},
        {"no useful stream at all", MsgFile().Stream("__nameid_version1.0", "x"), false, ""},
        {"table shorter than its header",
         MsgFile().Stream("__properties_version1.0", std::string(31, '\0')), false, ""},
        {"oversized unicode subject: the 8-bit one",
         MsgFile()
             .Stream(msg_fixture::StreamName(kSubject, 0x001F), kHugeUnicode)
             .EightBit(kSubject, "small"),
         true, "small"},
        {"oversized subject counts as missing",
         MsgFile().EmptyTable().Stream(msg_fixture::StreamName(kSubject, 0x001F), kHugeUnicode),
         true, ""},
        {"stream names compare without case",
         MsgFile().Stream("__substg1.0_0037001f", msg_fixture::Utf16Le(u"lower case")), true,
         "lower case"},
        {"odd byte count of a unicode stream",
         MsgFile().Stream(msg_fixture::StreamName(kSubject, 0x001F), std::string("a\0b\0c", 5)),
         true, "ab"},
    };
    for (const Case& c : cases) {
        Summary s = Read(c.file);
        EXPECT_EQ(s.ok, c.ok) << c.name;
        EXPECT_EQ(U8(s.record.subject), c.subject) << c.name;
        // Read set has_date to true beforehand, so a failed read must clear the record and not
        // just return false.
        if (!c.ok) {
            EXPECT_FALSE(s.record.has_date) << c.name;
        }
    }
}

// Calls ReadMsgSummary directly, because the contents here are raw bytes that no MsgFile recipe
// describes.
TEST(MsgSummaryReader, RefusesFilesThatAreNoCompoundFile) {
    TempFolder folder;
    std::filesystem::path good = folder / "good.msg";
    ASSERT_TRUE(
        MsgFile().Unicode(kSubject, u"Subject").Unicode(kSenderName, u"Sender").Write(good));
    std::string bytes = test_support::ReadFile(good);
    // Makes sure that the good file starts with the signature, so that its shortened copy is
    // refused for what was cut off and not for its beginning.
    ASSERT_TRUE(mail::HasCompoundFileSignature(bytes));

    struct Case {
        const char* name;
        std::string contents;
    };
    // The first two rows lack the signature. The other three have it and must fail further in: the
    // first 512 bytes keep the header, which refers to sectors that the cut has removed.
    const Case cases[] = {
        {"empty file", ""},
        {"mail text", "From: a@example.com\r\nSubject: hello\r\n\r\nbody\r\n"},
        {"signature and nothing else", std::string(mail::kCompoundFileSignature)},
        {"signature and garbage",
         std::string(mail::kCompoundFileSignature) + std::string(4096, 'x')},
        {"cut after the header block", bytes.substr(0, 512)},
    };
    for (const Case& c : cases) {
        std::filesystem::path path = folder / "damaged.msg";
        test_support::WriteFile(path, c.contents);
        mail::SummaryRecord summary;
        // The record must come back cleared on refusal as well, or a caller reusing one record
        // would show the previous message's data.
        summary.subject = u"stale";
        summary.has_date = true;
        EXPECT_FALSE(mail::ReadMsgSummary(path, summary)) << c.name;
        EXPECT_TRUE(summary.subject.empty()) << c.name;
        EXPECT_FALSE(summary.has_date) << c.name;
    }
    // A path that does not exist and a path that is a folder must also give false.
    mail::SummaryRecord summary;
    EXPECT_FALSE(mail::ReadMsgSummary(folder / "missing.msg", summary));
    EXPECT_FALSE(mail::ReadMsgSummary(folder.path(), summary));
}

// The file holds a time, two strings and transport headers, so that damage can reach the table,
// the string streams and the header parser.
TEST(MsgSummaryReader, SurvivesEveryDamagedByteOfAFile) {
    TempFolder folder;
    std::filesystem::path good = folder / "good.msg";
    ASSERT_TRUE(MsgFile()
                    .Property(msg_fixture::kTagSubmitTime, FileTime(2021, 3, 2, 9, 5, 7))
                    .Unicode(kSubject, u"Subject")
                    .Unicode(kSenderName, u"Sender")
                    .Unicode(kTransportHeaders, u"From: a@example.com\r\n")
                    .Write(good));
    const std::string bytes = test_support::ReadFile(good);
    std::filesystem::path path = folder / "damaged.msg";
    // Has to live until the loop ends, since the reads inside it are what make the library log.
    QuietCompoundFileWarnings quiet;
    // Every header and directory byte, and a sample of the rest, overwritten with values that
    // break sizes, sector numbers and chains.
    for (size_t at = 0; at < bytes.size(); at += at < 2048 ? 1 : 61) {
        // The step is 1 below offset 2048 and 61 after it. As 61 shares no factor with 512, the
        // samples fall on shifting places within the sectors. A file of 8192 bytes would give 2048
        // + 101 offsets, and with three values each 6447 reads.
        for (char value : {'\xFF', '\x00', '\x7F'}) {
            // Starts from the good bytes again, so exactly one position is damaged at a time and a
            // failure can be traced to it.
            std::string damaged = bytes;
            damaged[at] = value;
            test_support::WriteFile(path, damaged);
            mail::SummaryRecord summary;
            // The result is ignored on purpose: a changed byte may sit in an unused place or
            // inside a text, and then the file still reads. What counts is that the call returns.
            mail::ReadMsgSummary(path, summary);
        }
    }
    // Getting here is the whole check; a crash or an endless loop would have stopped the test
    // earlier.
    SUCCEED();
}

// A file time counts steps of 100 ns from the start of 1601. Years before 1602 are refused, which
// also disposes of zero and of tiny values.
TEST(MsgSummaryReader, FileTimeConversion) {
    struct Case {
        uint64_t fileTime;
        bool ok;
        const char* date;
    };
    // Adding 9,999,999 steps is 0.9999999 s, and the second must stay 56: fractions are cut off,
    // not rounded. The largest signed 64-bit value still converts, to a year of five digits; one
    // more sets the top bit and is refused.
    const Case cases[] = {
        {0, false, "no date"},
        {1, false, "no date"},  // 1601
        {FileTime(1602, 1, 1, 0, 0, 0), true, "1602-01-01 00:00:00 +0000"},
        {FileTime(2024, 2, 29, 12, 34, 56) + 9'999'999, true, "2024-02-29 12:34:56 +0000"},
        {0x7FFFFFFFFFFFFFFFull, true, "30828-09-14 02:48:05 +0000"},
        {0x8000000000000000ull, false, "no date"},
    };
    for (const Case& c : cases) {
        mail::SummaryRecord summary;
        EXPECT_EQ(mail::FileTimeToSummaryDate(c.fileTime, summary), c.ok) << c.fileTime;
        // On refusal the fresh record must still say "no date".
        EXPECT_EQ(DateText(summary), c.date) << c.fileTime;
    }
}

}  // namespace
