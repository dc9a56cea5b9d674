/*
 * Runs the base64, quoted-printable and percent decoders over tables of inputs with their expected
 * bytes. The base64 and quoted-printable decoders exist in two forms: one takes the whole text,
 * the other takes chunks through Feed and ends with Finish. The table tests pin the rules of each
 * form. The property tests then cut fixed and random inputs at each position and require the same
 * output as without a cut, which catches state lost between chunks.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "mail/text/base64.h"
#include "mail/text/percent_decode.h"
#include "mail/text/quoted_printable.h"

namespace {

// The name goes into the failure message, since the inputs hold control bytes that are hard to
// read there.
struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(Base64, DecodeIsLenient) {
    // Each base64 character carries 6 bits and a byte comes out once 8 are there. "SGVsb=G8" has
    // five values before the pad, 30 bits, so it gives "Hel" and the 6 left over are dropped. The
    // input with a NUL needs its length of 11 spelled out, or the string would end at the NUL.
    const Case cases[] = {
        {"padded", "SGVsbG8=", "Hello"},
        {"unpadded", "SGVsbG8", "Hello"},
        {"CRLF lines", "SGVs\r\nbG8g\r\nV29y\r\nbGQ=\r\n", "Hello World"},
        {"LF lines", "SGVs\nbG8g\nV29y\nbGQ=\n", "Hello World"},
        {"spaces inside a group", " S G V s b G 8 = ", "Hello"},
        {"garbage and NUL skipped", std::string("S!G*V\0sb-G8", 11), "Hello"},
        {"second group after a pad ignored", "SGk=SGVsbG8=", "Hi"},
        {"pad ends even without a full group", "SGVsb=G8", "Hel"},
        {"single value gives nothing", "Q", ""},
        {"two values give one byte", "QQ", "A"},
        {"three values give two bytes", "QUI", "AB"},
        {"empty", "", ""},
        {"only a pad", "=", ""},
        {"high bytes skipped", "SGk\xC3\xA9=", "Hi"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::Base64Decode(c.input), c.expected) << c.name;
}

TEST(Base64, EncodePadsAndRoundTrips) {
    EXPECT_EQ(mail::Base64Encode(""), "");
    EXPECT_EQ(mail::Base64Encode("a"), "YQ==");
    EXPECT_EQ(mail::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(mail::Base64Encode("abc"), "YWJj");
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    // Doubling gives 512 bytes, which is not a multiple of 3, so the last group needs a pad: (512
    // + 2) / 3 * 4 = 684 characters.
    allBytes += allBytes;
    const std::string encoded = mail::Base64Encode(allBytes);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(encoded.size(), (allBytes.size() + 2) / 3 * 4);
    EXPECT_EQ(mail::Base64Decode(encoded), allBytes);
}

TEST(QuotedPrintable, WholeDecodeKeepsWhiteSpaceAndStrayEquals) {
    // An "=" that starts neither a hex pair nor a line break is copied as it stands. Blanks count
    // as ordinary text here, so "a= \r\nb" comes back unchanged, unlike in the stream decoder.
    const Case cases[] = {
        {"escape", "a=3Db", "a=b"},
        {"lower-case escape", "caf=c3=a9", "caf\xC3\xA9"},
        {"soft break CRLF", "soft=\r\nbreak", "softbreak"},
        {"soft break LF", "soft=\nbreak", "softbreak"},
        {"soft break lone CR", "soft=\rbreak", "softbreak"},
        {"soft break at the end", "end=\r\n", "end"},
        {"one digit at the end", "x=4", "x=4"},
        {"no hex digits", "x=ZZ", "x=ZZ"},
        {"one hex digit then other", "x=4Z", "x=4Z"},
        {"lone equals at the end", "x=", "x="},
        {"trailing space kept", "trail \r\n", "trail \r\n"},
        {"hard line breaks kept", "a\r\nb\nc", "a\r\nb\nc"},
        {"equals before blank is no soft break", "a= \r\nb", "a= \r\nb"},
        {"escaped CRLF", "a=0D=0Ab", "a\r\nb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::QuotedPrintableDecode(c.input), c.expected) << c.name;
    }
}

// All chunks go through one decoder, so an escape or a run of blanks may span them. Finish must
// come last: it settles what is still held back, such as "=4", which is written out as text, or a
// final "=", which is dropped.
std::string StreamQuotedPrintable(const std::vector<std::string>& chunks) {
    mail::QuotedPrintableStreamDecoder decoder;
    std::string out;
    for (const auto& chunk : chunks) decoder.Feed(chunk.data(), chunk.size(), out);
    decoder.Finish(out);
    return out;
}

std::string StreamBase64(const std::vector<std::string>& chunks) {
    mail::Base64StreamDecoder decoder;
    std::string out;
    for (const auto& chunk : chunks) decoder.Feed(chunk.data(), chunk.size(), out);
    decoder.Finish(out);
    return out;
}

TEST(QuotedPrintable, StreamDecodeDropsLineEndWhiteSpace) {
    // Whether blanks belong to the text depends on what follows them, so they can be judged only
    // when a later byte or Finish arrives. In "a=\r\rb" the first CR completes the soft break and
    // the second is a line end of its own, giving "a\rb".
    const Case cases[] = {
        {"space before CRLF", "trail \r\nx", "trail\r\nx"},
        {"tabs and spaces before LF", "line1\nline2 \t \nend", "line1\nline2\nend"},
        {"white space inside a line kept", "a  \tb", "a  \tb"},
        {"white space at the end of the body", "a \t", "a"},
        {"soft break with blanks", "a= \r\nb", "ab"},
        {"soft break with blanks and LF", "a=\t \nb", "ab"},
        {"soft break CRLF", "a=\r\nb", "ab"},
        {"soft break lone CR", "a=\rb", "ab"},
        {"equals and blanks then text", "a= \tb", "a= \tb"},
        {"equals and blanks then escape", "a= =41", "a= A"},
        {"one digit then finish", "=4", "=4"},
        {"one digit then other", "x=4Z", "x=4Z"},
        {"no hex digits", "x=ZZ", "x=ZZ"},
        {"final lone equals dropped", "a=", "a"},
        {"final equals with blanks dropped", "a= \t", "a"},
        {"escapes", "=3D=3d=C3=A9", "==\xC3\xA9"},
        {"blank before equals written", "a =41", "a A"},
        {"hard CR after soft break CR", "a=\r\rb", "a\rb"},
    };
    for (const auto& c : cases) EXPECT_EQ(StreamQuotedPrintable({c.input}), c.expected) << c.name;
}

// Inputs for the chunking properties: each rule's cases plus random mixes of the bytes that
// matter to the decoders.
std::vector<std::string> ChunkingInputs(const std::string& alphabet, int count, size_t maxLength) {
    // These twelve inputs put a cut inside each kind of unfinished state: held blanks, a soft
    // break, half an escape and an incomplete base64 group.
    std::vector<std::string> inputs = {
        "trail \r\nx", "a= \r\nb", "=4",
        "a=",          "a= \tb",   "x=4Z",
        "=3D=3d\r\n",  "a=\r\rb",  "SGVs\r\nbG8g\r\nV29y\r\nbGQ=\r\nSGk=",
        "QUI",         "Q",        "SGVsbG8"};
    // The seed is fixed so that a failure can be repeated.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // Characters are picked by position, so one that is repeated in the alphabet turns up more
    // often. The alphabet must not be empty, as size() - 1 would then wrap round.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < count; ++i) {
        std::string input(length(random), ' ');
        for (char& c : input) c = alphabet[pick(random)];
        inputs.push_back(input);
    }
    return inputs;
}

TEST(StreamDecoders, EveryCutGivesTheWholeDecode) {
    const std::string alphabet = "==  \t\r\n\r\nA3Dfz0Ex\xC3+/9";
    for (const auto& input : ChunkingInputs(alphabet, 300, 40)) {
        // The uncut stream is the reference here, because the whole-text decoder treats blanks
        // differently. For base64 both forms follow the same rules, so the whole decode serves as
        // reference.
        const std::string qp = StreamQuotedPrintable({input});
        const std::string base64 = mail::Base64Decode(input);
        EXPECT_EQ(StreamBase64({input}), base64) << input;
        // The first and last cut leave one chunk empty, so feeding zero bytes is covered as well.
        for (size_t cut = 0; cut <= input.size(); ++cut) {
            const std::vector<std::string> two = {input.substr(0, cut), input.substr(cut)};
            ASSERT_EQ(StreamQuotedPrintable(two), qp) << "cut " << cut << " of " << input;
            ASSERT_EQ(StreamBase64(two), base64) << "cut " << cut << " of " << input;
        }
        // One byte per chunk is the hardest split: no escape, line break or base64 group ever
        // arrives in one piece.
        std::vector<std::string> bytes;
        for (char c : input) bytes.emplace_back(1, c);
        EXPECT_EQ(StreamQuotedPrintable(bytes), qp) << input;
        EXPECT_EQ(StreamBase64(bytes), base64) << input;
    }
}

// Without spaces and tabs, and without a final "=", the two quoted-printable decoders agree.
TEST(StreamDecoders, QuotedPrintableStreamAgreesWithWholeDecodeWithoutBlanks) {
    // The input is taken by value because its trailing "=" signs are stripped below.
    for (auto input : ChunkingInputs("===\r\n\r\nA3Dfz0E\xC3", 300, 40)) {
        // The alphabet has no blanks, but some of the fixed inputs do, such as "a= \tb".
        if (input.find_first_of(" \t") != std::string::npos) continue;
        while (!input.empty() && input.back() == '=') input.pop_back();
        // A final "=" had to go first, since the whole decode keeps it and the stream drops it.
        EXPECT_EQ(StreamQuotedPrintable({input}), mail::QuotedPrintableDecode(input)) << input;
    }
}

TEST(StreamDecoders, Base64PadEndsTheBodyForLaterChunks) {
    // The pad comes in the second chunk and the decoder must remember it, or the third chunk would
    // add "Hello".
    EXPECT_EQ(StreamBase64({"SG", "k=", "SGVsbG8="}), "Hi");
    // The empty chunk must not disturb the three values waiting for the fourth.
    EXPECT_EQ(StreamBase64({"SGV", "", "sbG8"}), "Hello");
}

TEST(PercentDecode, DecodesOnlyCompleteEscapes) {
    // In "%%41" the first percent has no two hex digits after it, so it is copied alone and
    // decoding goes on at the very next byte, which starts a complete escape.
    const Case cases[] = {
        {"worked example", "a%20b%2", "a b%2"}, {"both cases", "%41%4a%4A", "AJJ"},
        {"plus stays", "a+b", "a+b"},         {"percent before escape", "%%41", "%A"},
        {"lone percent", "%", "%"},           {"not hex", "%G1x", "%G1x"},
        {"high byte", "%E9", "\xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::PercentDecode(c.input), c.expected) << c.name;
}

}  // namespace
