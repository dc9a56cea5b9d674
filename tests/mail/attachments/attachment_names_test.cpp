/*
 * Checks how attachment names given by senders are turned into file names, with two helpers that
 * split off extensions and spot invisible characters. Names go in as UTF-8 and come out as UTF-16,
 * so results are converted back before they are compared. Both name tables also run each result
 * through ExpectSafeFileName, whose rules hold whatever the input was. The checks are non-fatal,
 * so a failing case does not hide the later ones.
 */
#include "mail/attachments/attachment_names.h"

#include <gtest/gtest.h>

#include <string>

#include "mail/text/utf8.h"

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// What every sanitised name must be, whatever came in.
void ExpectSafeFileName(const std::u16string& name, const std::string& label) {
    std::string bytes = mail::Utf16ToUtf8(name);
    EXPECT_FALSE(name.empty()) << label;
    // Neither limit implies the other: 120 three-byte characters meet this one but take 360 bytes.
    EXPECT_LE(name.size(), 120u) << label;
    EXPECT_LE(bytes.size(), 255u) << label;
    // An unpaired surrogate has no UTF-8 form, so it would not survive the trip to UTF-8 and back
    // unchanged.
    EXPECT_EQ(mail::Utf8ToUtf16(bytes), name) << label << ": no lone surrogate";
    EXPECT_EQ(bytes.find('/'), std::string::npos) << label;
    EXPECT_NE(bytes, ".") << label;
    EXPECT_NE(bytes, "..") << label;
    EXPECT_NE(name.front(), u'.') << label << ": no hidden file";
    EXPECT_NE(name.back(), u'.') << label;
    EXPECT_NE(name.back(), u' ') << label;
    EXPECT_FALSE(mail::IsReservedDeviceName(name)) << label;
    for (char16_t unit : name) EXPECT_FALSE(mail::IsInvisibleChar(unit)) << label;
}

struct NameCase {
    const char* label;
    std::string input;
    std::string expected;
};

TEST(SanitizeAttachmentName, MakesSafeNamesOfWhatSendersGive) {
    // In "../../etc/passwd" the slashes become underscores and the leading dot gets one in front,
    // giving "_.._.._etc_passwd". The control byte before ".profile" has to be dropped before the
    // leading dot shows. The last input is 123 units long: the cut to 120 leaves CON and 117
    // blanks, trimming leaves CON, and so the device check must come after the cut.
    const NameCase cases[] = {
        {"plain", "report.pdf", "report.pdf"},
        {"separators and forbidden characters", "a/b:c?.pdf", "a_b_c_.pdf"},
        {"every replaced character", "\"*/:<>?\\|x", "_________x"},
        {"path climbing", "../../etc/passwd", "_.._.._etc_passwd"},
        {"backslash climbing", "..\\..\\boot.ini", "_.._.._boot.ini"},
        {"hidden file", ".bashrc", "_.bashrc"},
        {"hidden file behind invisible characters", "\x01.profile", "_.profile"},
        {"dot dot", "..", "attachment"},
        {"dot", ".", "attachment"},
        {"empty", "", "attachment"},
        {"blanks", "   ", "attachment"},
        {"dots and blanks", ". . .. ", "attachment"},
        {"only control characters", "\x01\x1F\x7F\xC2\x80\xC2\x9F", "attachment"},
        {"only direction marks", "\xE2\x80\x8E\xE2\x80\xAE\xE2\x81\xA6\xEF\xBB\xBF", "attachment"},
        {"right-to-left override", "invoice\xE2\x80\xAEgpj.exe", "invoicegpj.exe"},
        {"control characters inside", "a\tb\nc\rd.txt", "abcd.txt"},
        {"nul inside", std::string("evil\0.txt", 9), "evil.txt"},
        {"trailing dot and space", "report. ", "report"},
        {"leading blank kept", " report.pdf", " report.pdf"},
        {"ill-formed utf-8", "caf\xE9.txt", "caf\xEF\xBF\xBD.txt"},
        {"zero-width joiner kept",
         "a\xE2\x80\x8D"
         "b",
         "a\xE2\x80\x8D"
         "b"},
        {"device", "CON", "_CON"},
        {"device with blank", "CON ", "_CON"},
        {"device with two extensions", "con.tar.gz", "_con.tar.gz"},
        {"device with extension", "con.txt", "_con.txt"},
        {"nul device", "NUL", "_NUL"},
        {"numbered device, blank before dot", "LPT1 .pdf", "_LPT1 .pdf"},
        {"superscript device number", "com\xC2\xB9.log", "_com\xC2\xB9.log"},
        {"COM0 is no device", "COM0", "COM0"},
        {"CONSOLE is no device", "CONSOLE", "CONSOLE"},
        {"con_ is no device", "con_", "con_"},
        {"cut leaves a device name", "CON" + std::string(117, ' ') + "abc", "_CON"},
    };
    for (const auto& c : cases) {
        std::u16string name = mail::SanitizeAttachmentName(c.input);
        EXPECT_EQ(mail::Utf16ToUtf8(name), c.expected) << c.label;
        ExpectSafeFileName(name, c.label);
    }
}

TEST(SanitizeAttachmentName, CutsLongNamesToBothLimitsKeepingTheExtension) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units, four UTF-8 bytes
    const std::string cjk = "\xE6\x97\xA5";        // one UTF-16 unit, three UTF-8 bytes
    // Beside ".pdf" 116 units remain for the stem. 115 letters and an emoji put that cut between
    // the halves of the pair, so it moves back to 115. For the CJK stem the bytes decide: 83 * 3 +
    // 4 = 253, while 84 characters would make 256. A device prefix counts too: "_con." and 115
    // letters make 120. If trimming empties the stem, "attachment" replaces it and the extension
    // stays.
    const NameCase cases[] = {
        {"ascii stem", std::string(200, 'a') + ".pdf", std::string(116, 'a') + ".pdf"},
        {"cut ends in blanks", std::string(110, 'a') + std::string(10, ' ') + "bbb.pdf",
         std::string(110, 'a') + ".pdf"},
        {"cut inside a surrogate pair", std::string(115, 'a') + emoji + "b.pdf",
         std::string(115, 'a') + ".pdf"},
        {"extension over 16 units", std::string(200, 'a') + "." + std::string(16, 'x'),
         std::string(120, 'a')},
        {"long extension, cut ends in dots", std::string(118, 'a') + ".." + std::string(80, 'x'),
         std::string(118, 'a')},
        {"cjk stem keeps 255 bytes", Repeat(cjk, 200) + ".pdf", Repeat(cjk, 83) + ".pdf"},
        {"cjk without extension", Repeat(cjk, 300), Repeat(cjk, 85)},
        {"supplementary characters keep 120 units", Repeat(emoji, 100) + ".txt",
         Repeat(emoji, 58) + ".txt"},
        {"long name after device prefix", "con." + std::string(200, 'x'),
         "_con." + std::string(115, 'x')},
        {"only blanks and dots before extension", "." + std::string(150, ' ') + "x.pdf",
         "attachment.pdf"},
    };
    for (const auto& c : cases) {
        std::u16string name = mail::SanitizeAttachmentName(c.input);
        EXPECT_EQ(mail::Utf16ToUtf8(name), c.expected) << c.label;
        ExpectSafeFileName(name, c.label);
    }
}

TEST(SplitExtension, SplitsAtTheLastDotOfAShortExtension) {
    struct SplitCase {
        std::u16string name, stem, extension;
    };
    // An extension may have 16 units with its dot, so 15 characters after the dot still split and
    // 16 do not. A dot at the very start never begins an extension.
    const SplitCase cases[] = {
        {u"report.pdf", u"report", u".pdf"},
        {u"archive.tar.gz", u"archive.tar", u".gz"},
        {u".bashrc", u".bashrc", u""},
        {u"noext", u"noext", u""},
        {u"a.", u"a", u"."},
        {u"a.0123456789abcde", u"a", u".0123456789abcde"},
        {u"a.0123456789abcdef", u"a.0123456789abcdef", u""},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that both results are overwritten, even when the extension is
        // empty.
        std::u16string stem = u"left over", extension = u"left over";
        mail::SplitExtension(c.name, stem, extension);
        EXPECT_EQ(stem, c.stem) << mail::Utf16ToUtf8(c.name);
        EXPECT_EQ(extension, c.extension) << mail::Utf16ToUtf8(c.name);
    }
}

TEST(IsInvisibleChar, DropsExactlyTheControlAndDirectionRanges) {
    // The ends of each dropped range, so a bound that is off by one shows up.
    for (char16_t unit :
         {0x0000, 0x001F, 0x007F, 0x009F, 0x200E, 0x200F, 0x202A, 0x202E, 0x2066, 0x2069, 0xFEFF}) {
        EXPECT_TRUE(mail::IsInvisibleChar(unit)) << std::hex << static_cast<int>(unit);
    }
    // Mostly the neighbours just outside those ranges. 0xD83D is half of a surrogate pair and must
    // stay, or emoji would be broken.
    for (char16_t unit : {0x0020, 0x007E, 0x00A0, 0x200D, 0x2010, 0x2029, 0x202F, 0x2065, 0x206A,
                          0xFEFE, 0xFFFD, 0xD83D}) {
        EXPECT_FALSE(mail::IsInvisibleChar(unit)) << std::hex << static_cast<int>(unit);
    }
}

}  // namespace
