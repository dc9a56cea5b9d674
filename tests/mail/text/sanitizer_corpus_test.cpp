// The sanitiser against a public collection of XSS payloads: whatever comes in, what comes out
// runs no script, loads nothing remote, reads the same to an HTML5 parser and is a fixed point.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mail/text/html_sanitizer.h"
#include "mail/text/utf8.h"
#include "sanitizer_output_checker.h"
#include "tests/test_support.h"

namespace {

// One test input; title only labels failures.
struct Vector {
    std::string title;
    std::string payload;
};

// Reads one JavaScript string literal whose opening quote is at text[pos]; pos ends past it.
std::string ReadStringLiteral(const std::string& text, size_t& pos) {
    char quote = text[pos++];
    std::string out;
    while (pos < text.size() && text[pos] != quote) {
        char c = text[pos++];
        // A backslash that is the last byte of the text has nothing to escape and is kept as it
        // is.
        if (c != '\\' || pos == text.size()) {
            out.push_back(c);
            continue;
        }
        char e = text[pos++];
        switch (e) {
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '0':
                out.push_back('\0');
                break;
            case 'x':
            case 'u': {
                size_t digits = e == 'x' ? 2 : 4;
                char32_t unit =
                    static_cast<char32_t>(std::stoul(text.substr(pos, digits), nullptr, 16));
                pos += digits;
                if (unit >= 0xD800 && unit < 0xDC00 && text.compare(pos, 2, "\\u") == 0) {
                    char32_t low =
                        static_cast<char32_t>(std::stoul(text.substr(pos + 2, 4), nullptr, 16));
                    if (low >= 0xDC00 && low < 0xE000) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                        // Skips the six characters of the second escape; without a matching low
                        // half they stay to be read on their own.
                        pos += 6;
                    }
                }
                mail::AppendUtf8(out, unit);
                break;
            }
            default:
                out.push_back(e);  // \" \\ \/ and JavaScript's identity escapes such as \e
        }
    }
    // Steps over the closing quote, so the caller goes on after the literal.
    ++pos;
    return out;
}

// Gives text.size() when only white space is left, so callers compare with that before they index.
size_t SkipSpace(const std::string& text, size_t pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

// The {title, payload, expected} records of the module; expected is one other sanitiser's
// output and is not used.
std::vector<Vector> ReadVectors(const std::string& module) {
    std::vector<Vector> vectors;
    std::string title;
    for (size_t pos = 0; pos < module.size();) {
        // No JavaScript grammar is applied: everything outside string literals is skipped one
        // character at a time. Literals are read whole, so quotes and key-like words inside a
        // payload cannot be taken for keys.
        if (module[pos] != '"' && module[pos] != '\'') {
            ++pos;
            continue;
        }
        std::string key = ReadStringLiteral(module, pos);
        size_t colon = SkipSpace(module, pos);
        // A literal with no colon after it is not a key; pos already lies past it, so the scan
        // just goes on.
        if (colon == module.size() || module[colon] != ':') continue;
        size_t value = SkipSpace(module, colon + 1);
        if (value == module.size() || (module[value] != '"' && module[value] != '\'')) continue;
        // The value is consumed for every key, including those that are ignored, so that its
        // content is not scanned for keys.
        pos = value;
        std::string text = ReadStringLiteral(module, pos);
        if (key == "title") {
            title = text;
        } else if (key == "payload") {
            // An untitled payload is numbered by its place in the list: the third one read becomes
            // "payload 3".
            if (title.empty()) title = "payload " + std::to_string(vectors.size() + 1);
            vectors.push_back({title, text});
            // Cleared so that a later record without a title does not inherit this one. The title
            // has to come before its payload in the record.
            title.clear();
        }
    }
    return vectors;
}

size_t CountOccurrences(const std::string& text, const std::string& needle) {
    size_t count = 0;
    // Restarting one past the last hit also counts overlapping matches: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Reads the corpus again for each test, as gtest builds a new fixture every time, and gives the
// tests one shared check, Holds.
class XssVectors : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path =
            test_support::CorpusFolder() / "sanitizer" / "xss-vectors.mjs";
        if (!std::filesystem::exists(path)) {
            POSTREL_SKIP_OR_FAIL("XSS vectors not found at " << path << "; corpus tests skipped");
        }
        module_ = test_support::ReadFile(path);
        vectors_ = ReadVectors(module_);
        // Every test below holds vacuously for no vectors.
        ASSERT_FALSE(vectors_.empty()) << "no payload read from " << path;
    }

    // Sanitises html and checks the result; returns whether it held.
    bool Holds(const std::string& label, const std::string& html,
               const mail::ContentIdMap& contentIds) {
        // The first output is judged and then sanitised again with the same map. Another map would
        // make the second pass treat the asset paths written by the first as unknown images.
        std::string once = mail::SanitizeHtml(html, contentIds);
        auto problems = sanitizer_checks::FindUnsafeMarkup(once, contentIds);
        std::string twice = mail::SanitizeHtml(once, contentIds);
        EXPECT_TRUE(problems.empty())
            << label << "\ninput:  " << html << "\noutput: " << once
            << "\nfirst problem: " << (problems.empty() ? "" : problems.front());
        EXPECT_EQ(twice, once) << label << "\ninput: " << html;
        // The expectations above record a failure without ending the test; the result lets a
        // caller stop early.
        return problems.empty() && twice == once;
    }

    // The raw text is kept beside the parsed list so that a test can compare the two.
    std::string module_;
    std::vector<Vector> vectors_;
};

TEST_F(XssVectors, EveryPayloadComesOutSafeAndStable) {
    // Counts the quoted keys in the raw text, so a record that ReadVectors loses fails here
    // instead of quietly shrinking the corpus.
    ASSERT_EQ(vectors_.size(), CountOccurrences(module_, "\"payload\""));
    const mail::ContentIdMap inlineImages = {{"logo@example", "assets/logo.png"}};
    for (const auto& vector : vectors_) {
        // With an empty map no content id resolves; the next run repeats the payload with one that
        // does, to cover both paths.
        Holds(vector.title, vector.payload, {});
        Holds(vector.title + " (with inline images)", vector.payload, inlineImages);
    }
}

// Cutting a payload anywhere leaves unterminated tags, comments, quotes and raw-text elements.
TEST_F(XssVectors, EveryPrefixOfEveryPayloadComesOutSafeAndStable) {
    for (const auto& vector : vectors_) {
        // Lengths are in bytes, so a cut may also fall inside a UTF-8 sequence. The full length is
        // left to the test above.
        for (size_t length = 0; length < vector.payload.size(); ++length) {
            if (!Holds(vector.title + " (first " + std::to_string(length) + " bytes)",
                       vector.payload.substr(0, length), {})) {
                // One report per payload is enough: the shortest failing prefix is the easiest to
                // study, and longer ones often fail for the same reason.
                break;
            }
        }
    }
}

// Payloads glued together and wrapped in the contexts that change how a parser reads markup.
TEST_F(XssVectors, PayloadsInsideForeignAndRawTextContextsComeOutSafeAndStable) {
    // Opening and closing text for each context. Where the second part is empty, the elements stay
    // open to the end of the input.
    const char* const wrappers[][2] = {
        {"<svg>", "</svg>"},
        {"<math><mtext><table><mglyph><style>", ""},
        {"<svg><foreignObject><p>", "</svg>"},
        {"<textarea>", "</textarea>"},
        {"<xmp>", ""},
        {"<noscript><p title=\"", "\"></noscript>"},
        {"<div title='", "'>"},
        {"<![CDATA[", "]]>"},
    };
    for (size_t i = 0; i < vectors_.size(); ++i) {
        // The modulo wraps at the end of the list: with 100 payloads, number 95 is joined to
        // number 2. The same list always gives the same pairs, so failures can be repeated.
        const std::string glued = vectors_[i].payload + vectors_[(i + 7) % vectors_.size()].payload;
        for (const auto& wrapper : wrappers) {
            Holds(vectors_[i].title + " in " + wrapper[0], wrapper[0] + glued + wrapper[1], {});
        }
    }
}

}  // namespace

namespace {

// The judge must see what a browser would run or load, or the tests above prove nothing.
TEST(OutputChecker, FlagsWhatABrowserWouldRunOrLoad) {
    // Each entry needs at least one reported problem, whichever it is. The first image with
    // onerror yields two, one for its src and one for the handler. In the escaped background, 72
    // is hex for r, so the text reads as url.
    const char* const unsafe[] = {
        "<script>alert(1)</script>",
        "<SVG><Script>alert(1)</Script></SVG>",
        "<img src=x onerror=alert(1)>",
        "<img/src=x/onerror=alert(1)>",
        "<a href=\"  jav&#x09;ascript&colon;alert(1)\">x</a>",
        "<a href=\"&#0000106avascript:alert(1)\">x</a>",
        "<a href=\"data:text/html,x\">x</a>",
        "<a href=\"\xE2\x80\xA8javascript:alert(1)\">x</a>",
        "<img src=\"https://tracker.example/p.gif\">",
        "<td background=\"//cdn.example/bg.png\">",
        "<svg><image href=\"http://x.example/a.png\"/></svg>",
        "<svg><rect fill=\"url(http://x.example/#a)\"/></svg>",
        "<p style=\"background:u\\72l(http://x.example/a.png)\">",
        "<p style=\"background:image-set('a.png' 1x)\">",
        "<style>@import 'x.css';</style>",
        "<svg><style><img src=x onerror=alert(1)></style></svg>",
        "<iframe srcdoc=\"x\"></iframe>",
        "<object data=\"x.swf\"></object>",
        "<meta http-equiv=refresh content=\"0;url=http://x.example/\">",
        "<svg><animate attributeName=href to=x /></svg>",
        "<!-- comment -->",
        "<xmp><b>x</b></xmp>",
        "<img src=x",
    };
    for (const char* html : unsafe) {
        EXPECT_FALSE(sanitizer_checks::FindUnsafeMarkup(html).empty()) << html;
    }
    // The opposite direction: a checker that reported everything would pass the loop above. The
    // asset path is accepted only because this map lists it, and the '>' in the style sheet is
    // fine because only '<' could start markup there.
    const mail::ContentIdMap contentIds = {{"a", "assets/a.png"}};
    EXPECT_TRUE(sanitizer_checks::FindUnsafeMarkup(
                    "<a href=\"https://example.com/?q=1&amp;r=2\" style=\"color:red\">x</a>"
                    "<img src=\"assets/a.png\"><img src=\"data:image/png;base64,AAAA\">"
                    "<style>p > b{color:red}</style><textarea>a &amp; b</textarea>",
                    contentIds)
                    .empty());
}

}  // namespace
