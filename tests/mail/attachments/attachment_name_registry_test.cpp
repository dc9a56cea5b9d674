/*
 * Checks that the attachment names given within one message are distinct, fit the length limits
 * and can be created side by side in one folder. MakeUniqueName enters each name it gives in the
 * registry passed to it, so the order of calls decides who gets the plain name and who a number.
 * Names are compared without regard to case, the number goes before the extension, and the stem is
 * shortened to make room for it. Raw sender names go through SanitizeAttachmentName first, and
 * MakeUniqueNameInMessage picks the registry by message index.
 */
#include "mail/attachments/attachment_name_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "mail/attachments/attachment_names.h"
#include "mail/text/utf8.h"
#include "tests/test_support.h"

namespace {

// Asks for the names in the given order and leaves the registry filled, so that the caller can
// inspect it afterwards.
std::vector<std::string> Register(const std::vector<std::string>& names,
                                  mail::AttachmentNameRegistry& registry) {
    std::vector<std::string> given;
    for (const auto& name : names) {
        given.push_back(mail::Utf16ToUtf8(mail::MakeUniqueName(mail::Utf8ToUtf16(name), registry)));
    }
    return given;
}

TEST(MakeUniqueName, NumbersNamesThatAreAlreadyTakenIgnoringCase) {
    struct RegistryCase {
        const char* label;
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // A number that is already taken is skipped: after "a.txt" and "a (3).txt", the next two
    // "a.txt" become 2 and 4. The numbered name keeps the spelling of its own sender. The leading
    // dot of ".bashrc" does not start an extension, so the number goes to the end.
    const RegistryCase cases[] = {
        {"case differs", {"Invoice.pdf", "invoice.PDF"}, {"Invoice.pdf", "invoice (2).PDF"}},
        {"three equal", {"a.txt", "a.txt", "a.txt"}, {"a.txt", "a (2).txt", "a (3).txt"}},
        {"mixed case keeps one count",
         {"a.txt", "A.TXT", "a.txt"},
         {"a.txt", "A (2).TXT", "a (3).txt"}},
        {"numbered name given by the sender",
         {"a (2).txt", "a.txt", "a.txt", "a.txt"},
         {"a (2).txt", "a.txt", "a (3).txt", "a (4).txt"}},
        {"numbered name taken later",
         {"a.txt", "a (3).txt", "a.txt", "a.txt"},
         {"a.txt", "a (3).txt", "a (2).txt", "a (4).txt"}},
        {"non-ascii case", {"Émile.txt", "émile.TXT"}, {"Émile.txt", "émile (2).TXT"}},
        {"cyrillic case", {"Отчёт.doc", "ОТЧЁТ.doc"}, {"Отчёт.doc", "ОТЧЁТ (2).doc"}},
        {"no extension", {".bashrc", ".bashrc"}, {".bashrc", ".bashrc (2)"}},
        {"other names untouched", {"a.txt", "b.txt", "a.pdf"}, {"a.txt", "b.txt", "a.pdf"}},
    };
    for (const auto& c : cases) {
        mail::AttachmentNameRegistry registry;
        EXPECT_EQ(Register(c.names, registry), c.expected) << c.label;
        EXPECT_EQ(registry.size(), c.expected.size()) << c.label;
        for (const auto& name : c.expected) {
            EXPECT_TRUE(registry.Contains(mail::Utf8ToUtf16(name))) << c.label << ": " << name;
        }
    }
}

TEST(MakeUniqueName, KeepsTheNumberInsideBothLimits) {
    const std::string cjk = "\xE6\x97\xA5";
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct LimitCase {
        const char* label;
        std::string senderName;
        std::string secondName;
    };
    // The limits are 120 UTF-16 units and 255 UTF-8 bytes. " (2).pdf" takes 8 of either, which
    // leaves 112 letters. Of the three-byte characters 82 fit, 246 + 8 = 254, while 83 would make
    // 257. After 111 letters the emoji needs two units, 111 + 2 + 8 = 121, so it is dropped whole
    // instead of being split.
    const LimitCase cases[] = {
        {"ascii at 120 units", std::string(200, 'a') + ".pdf", std::string(112, 'a') + " (2).pdf"},
        {"cjk at 255 bytes",
         [&] {
             std::string s;
             for (int i = 0; i < 200; ++i) s += cjk;
             return s + ".pdf";
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < 82; ++i) s += cjk;
             return s + " (2).pdf";
         }()},
        {"surrogate pair at the cut", std::string(111, 'a') + emoji + std::string(10, 'b') + ".pdf",
         std::string(111, 'a') + " (2).pdf"},
    };
    for (const auto& c : cases) {
        mail::AttachmentNameRegistry registry;
        std::u16string clean = mail::SanitizeAttachmentName(c.senderName);
        // The first use returns the name unchanged, already cut to the limits; only the second has
        // to give up characters for its number.
        EXPECT_EQ(mail::MakeUniqueName(clean, registry), clean) << c.label;
        std::u16string second = mail::MakeUniqueName(clean, registry);
        EXPECT_EQ(mail::Utf16ToUtf8(second), c.secondName) << c.label;
        EXPECT_LE(second.size(), 120u) << c.label;
        EXPECT_LE(mail::Utf16ToUtf8(second).size(), 255u) << c.label;
    }
}

TEST(MakeUniqueName, NamesThatDifferOnlyBeyondTheCutShareOneCount) {
    mail::AttachmentNameRegistry registry;
    const std::string longStem(130, 'a');
    std::u16string last;
    for (int i = 0; i < 20000; ++i) {
        // The counter stands behind 130 equal letters, beyond the cut, so all these names shorten
        // to the same one.
        last = mail::MakeUniqueName(mail::Utf8ToUtf16(longStem + std::to_string(i) + ".txt"),
                                    registry);
    }
    EXPECT_EQ(registry.size(), 20000u);
    // " (20000)" takes 8 units and ".txt" takes 4, which leaves 108 of the 120 for the stem.
    EXPECT_EQ(mail::Utf16ToUtf8(last), std::string(120 - 8 - 4, 'a') + " (20000).txt");
    // A shorter name that happens to equal the cut one continues the same count.
    EXPECT_EQ(mail::Utf16ToUtf8(mail::MakeUniqueName(
                  mail::Utf8ToUtf16(std::string(116, 'A') + ".TXT"), registry)),
              std::string(120 - 8 - 4, 'A') + " (20001).TXT");
}

TEST(MakeUniqueName, GivesTheNameBackUnenteredWhenAllNumbersAreTaken) {
    mail::AttachmentNameRegistry registry;
    // The first call takes the plain name and the others the numbers 2 to 99999, which makes 99999
    // entries.
    for (int i = 1; i <= 99999; ++i) mail::MakeUniqueName(u"x.txt", registry);
    ASSERT_EQ(registry.size(), 99999u);
    EXPECT_TRUE(registry.Contains(u"x (99999).txt"));
    // From here on the returned name is a duplicate, and the registry does not grow. Other names,
    // such as y.txt below, are still entered as usual.
    EXPECT_EQ(mail::MakeUniqueName(u"x.txt", registry), u"x.txt");
    EXPECT_EQ(mail::MakeUniqueName(u"X.TXT", registry), u"X.TXT");
    EXPECT_EQ(registry.size(), 99999u);
    EXPECT_EQ(mail::MakeUniqueName(u"y.txt", registry), u"y.txt");
}

TEST(MakeUniqueNameInMessage, KeepsOneRegistryPerMessage) {
    std::vector<mail::AttachmentNameRegistry> messageNames;
    EXPECT_EQ(mail::MakeUniqueNameInMessage(messageNames, 0, u"photo.jpg"), u"photo.jpg");
    EXPECT_EQ(mail::MakeUniqueNameInMessage(messageNames, 1, u"photo.jpg"), u"photo.jpg");
    EXPECT_EQ(mail::MakeUniqueNameInMessage(messageNames, 1, u"photo.jpg"), u"photo (2).jpg");
    EXPECT_EQ(messageNames.size(), 2u);
    // The vector grows to reach the index, so index 5 makes six registries, those in between
    // empty.
    EXPECT_EQ(mail::MakeUniqueNameInMessage(messageNames, 5, u"photo.jpg"), u"photo.jpg");
    EXPECT_EQ(messageNames.size(), 6u);
    // A negative index uses the registry of message 0, where photo.jpg is already taken.
    EXPECT_EQ(mail::MakeUniqueNameInMessage(messageNames, -3, u"photo.jpg"), u"photo (2).jpg");
    EXPECT_EQ(messageNames.size(), 6u);
}

// Ten thousand attachments of one hostile name are saved side by side: every name must be new
// (the exclusive create would fail otherwise) and land directly in the folder.
TEST(MakeUniqueName, TenThousandEqualNamesAllLandInsideTheFolder) {
    std::string longCjk = "../";
    for (int i = 0; i < 150; ++i) longCjk += "\xE5\xA0\xB1";
    // One name is far over the byte limit and starts with a step up, one is nothing but a step up,
    // and one is an absolute path.
    const std::string senderNames[] = {longCjk + ".pdf", "..", "/etc/passwd"};
    for (const auto& senderName : senderNames) {
        test_support::TempFolder folder;
        mail::AttachmentNameRegistry registry;
        std::set<std::u16string> given;
        for (int i = 0; i < 10000; ++i) {
            std::u16string name =
                mail::MakeUniqueName(mail::SanitizeAttachmentName(senderName), registry);
            ASSERT_LE(name.size(), 120u);
            ASSERT_TRUE(given.insert(name).second) << mail::Utf16ToUtf8(name);
            std::filesystem::path path = folder.path() / mail::Utf16ToUtf8(name);
            // lexically_normal resolves ".." by text alone, so a name that led out of the folder
            // would show a different parent here, before anything is created.
            ASSERT_EQ(path.lexically_normal().parent_path(), folder.path()) << path;
            // O_EXCL makes the call fail if the file exists, so the file system confirms what the
            // set above has checked. Each descriptor is closed at once; ten thousand open ones
            // could exceed the process limit.
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
            ::close(fd);
        }
        // Counting the entries shows that each name became a regular file of its own in this
        // folder.
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            EXPECT_TRUE(entry.is_regular_file()) << entry.path();
            ++entries;
        }
        EXPECT_EQ(entries, 10000u) << senderName;
        EXPECT_EQ(registry.size(), 10000u) << senderName;
    }
}

}  // namespace
