/*
 * Checks how one named parameter is read from a header value such as Content-Disposition and
 * returned as UTF-8. GetHeaderParameter has to choose between three spellings of a name: numbered
 * sections come first, then the extended form with a *, then the plain value. SplitExtendedValue
 * is tested separately for taking the charset off an extended value.
 */
#include "mail/text/header_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string headerValue;
    std::string parameter;
    std::string expected;
};

TEST(GetHeaderParameter, ReadsPlainAndQuotedValues) {
    // Names are compared whole and without case, so "name" does not match inside "filename". A
    // semicolon within quotes does not end the value. An absent parameter and one without a value
    // both give an empty string, so callers cannot tell them apart.
    const Case cases[] = {
        {"quoted with a semicolon", "attachment; filename=\"a;b.pdf\"", "filename", "a;b.pdf"},
        {"unquoted", "text/plain; charset=utf-8", "charset", "utf-8"},
        {"boundary", "multipart/mixed; boundary=\"----=_Part_1\"", "boundary", "----=_Part_1"},
        {"white space around", "attachment ;  filename = \"x y.txt\" ", "filename", "x y.txt"},
        {"case of names", "attachment; FileName=\"Report.PDF\"", "FILENAME", "Report.PDF"},
        {"first plain wins", "x; name=a; name=b", "name", "a"},
        {"prefix of another name", "x; filename=doc.txt", "name", ""},
        {"longer name", "x; filenamex=1; filename=2", "filename", "2"},
        {"absent", "attachment", "filename", ""},
        {"no value", "attachment; filename", "filename", ""},
        {"encoded words in a quoted value", "attachment; filename=\"=?utf-8?P?%41?=\"", "filename",
         "A"},
        {"adjacent B words in a quoted value",
         "attachment; filename=\"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=.pdf\"",
         "filename", "J\xC3\xBCrgen M\xC3\xBCller.pdf"},
        {"raw Latin-1", "attachment; filename=\"caf\xE9.txt\"", "filename", "caf\xC3\xA9.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::GetHeaderParameter(c.headerValue, c.parameter), c.expected) << c.name;
    }
}

TEST(GetHeaderParameter, ReadsRfc2231Values) {
    // Sections are joined by number, not by position, starting at 0 and stopping at the first gap:
    // *0=a with *2=c gives just "a". Without a section 0 the plain value is used. The charset
    // named in section 0 also governs later encoded sections, as %C9%D7 in the KOI8-R case shows,
    // while a section without the final * is taken without percent decoding. Of two sections with
    // the same number the first wins.
    const Case cases[] = {
        {"extended UTF-8", "attachment; filename*=UTF-8''%E2%82%AC%20rates.txt", "filename",
         "\xE2\x82\xAC rates.txt"},
        {"extended Latin-1 with language", "attachment; filename*=iso-8859-1'de'%E9t%E9.txt",
         "filename", "\xC3\xA9t\xC3\xA9.txt"},
        {"extended without charset", "attachment; filename*=''%41", "filename", "A"},
        {"extended without charset, not UTF-8", "attachment; filename*=''%E9", "filename",
         "\xC3\xA9"},
        {"extended name in capitals", "attachment; FILENAME*=utf-8''%C3%A9", "FileName",
         "\xC3\xA9"},
        {"encoded continuation with charset",
         "attachment; filename*0*=utf-8''%E2%82%AC; filename*1=.txt; filename=x.txt", "filename",
         "\xE2\x82\xAC.txt"},
        {"quoted continuations", "x; filename*0=\"long name \"; filename*1=\"part.pdf\"",
         "filename", "long name part.pdf"},
        {"RFC 2231 example",
         "application/x-stuff; title*0*=us-ascii'en'This%20is%20even%20more%20; "
         "title*1*=%2A%2A%2Afun%2A%2A%2A%20; title*2=\"isn't it!\"",
         "title", "This is even more ***fun*** isn't it!"},
        {"KOI8-R continuation", "x; filename*0*=koi8-r''%F0%D2; filename*1*=%C9%D7", "filename",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"},
        {"sections in any order", "x; name*1=b; name*0=a; name*2=c", "name", "abc"},
        {"first section of a number wins", "x; name*0=a; name*0=b; name*1=c", "name", "ac"},
        {"encoded words in plain sections", "x; name*0=\"=?utf-8?Q?J=C3=BC?=\"; name*1=rgen",
         "name", "J\xC3\xBCrgen"},
        {"sections not from 0", "x; filename*1=b; filename*2=c; filename=a", "filename", "a"},
        {"join stops at a gap", "x; filename*0=a; filename*2=c", "filename", "a"},
        {"four-digit section ignored", "x; filename*1000=x", "filename", ""},
        {"four-digit section beside a plain value", "x; filename*1000=x; filename=y", "filename",
         "y"},
        {"not a number", "x; filename*a=x; filename=y", "filename", "y"},
        {"sections win over extended", "x; name*=utf-8''ext; name*0=sec; name*1=.txt", "name",
         "sec.txt"},
        {"extended wins over plain", "x; filename=\"plain.txt\"; filename*=utf-8''ext.txt",
         "filename", "ext.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::GetHeaderParameter(c.headerValue, c.parameter), c.expected) << c.name;
    }
}

TEST(SplitExtendedValue, DropsTheLanguage) {
    // The first two apostrophes are separators and later ones belong to the text, so 'de'x'y
    // leaves x'y. With a single apostrophe the part before it is the charset, and with none the
    // whole value is text.
    const struct {
        std::string value, charset, text;
    } cases[] = {
        {"utf-8'en'abc", "utf-8", "abc"}, {"utf-8''abc", "utf-8", "abc"}, {"abc", "", "abc"},
        {"utf-8'abc", "utf-8", "abc"},    {"'de'x'y", "", "x'y"},
    };
    for (const auto& c : cases) {
        const mail::ExtendedValue split = mail::SplitExtendedValue(c.value);
        EXPECT_EQ(split.charset, c.charset) << c.value;
        EXPECT_EQ(split.text, c.text) << c.value;
    }
}

}  // namespace
