#include "mail/text/encoded_words.h"

#include <optional>

#include "mail/text/base64.h"
#include "mail/text/charsets.h"
#include "mail/text/percent_decode.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

struct EncodedWord {
    std::string charset;  // lower-case, without an RFC 2231 language suffix
    std::string bytes;    // the decoded text, still in that charset
    size_t end = 0;       // the index just past the closing "?="
};

bool IsBase64Text(std::string_view text) {
    for (char c : text) {
        const bool alphabet = IsAsciiAlnum(c) || c == '+' || c == '/' || c == '=';
        if (!alphabet) return false;
    }
    return true;
}

// The "Q" encoding: "_" is a space and "=" with two hexadecimal digits one byte; any other "="
// is kept.
std::string DecodeQ(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out += ' ';
        } else if (c == '=' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                   HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The "P" encoding some mailers write: "_" is a space and "%" with two hexadecimal digits one
// byte.
std::string DecodeP(std::string_view text) {
    std::string spaced(text);
    for (char& c : spaced) {
        if (c == '_') c = ' ';
    }
    return PercentDecode(spaced);
}

bool IsWordByte(char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7F; }

// Reads the encoded word whose "=?" is at start; nothing when the bytes there are no word that
// can be decoded.
std::optional<EncodedWord> ReadEncodedWord(std::string_view t, size_t start) {
    const size_t length = EncodedWordLength(t, start);
    if (length == 0) return std::nullopt;
    const size_t charsetEnd = t.find('?', start + 2);
    const std::string_view charset = t.substr(start + 2, charsetEnd - start - 2);
    const size_t textStart = charsetEnd + 3;
    const size_t textEnd = start + length - 2;
    const std::string_view encoded = t.substr(textStart, textEnd - textStart);

    EncodedWord word;
    switch (t[charsetEnd + 1]) {
        case 'B':
        case 'b': {
            std::string compact;
            for (char c : encoded) {
                if (!IsLinearWhiteSpace(c)) compact.push_back(c);
            }
            if (!IsBase64Text(compact)) return std::nullopt;
            word.bytes = Base64Decode(compact);
            break;
        }
        case 'Q':
        case 'q':
            word.bytes = DecodeQ(encoded);
            break;
        case 'P':
        case 'p':
            word.bytes = DecodeP(encoded);
            break;
        default:
            return std::nullopt;
    }
    word.charset = ToLowerAscii(charset.substr(0, charset.find('*')));
    word.end = start + length;
    return word;
}

// UTF-16 words often carry their own byte-order mark, which is only understood at the start of a
// conversion.
bool StartsWithUtf16ByteOrderMark(const EncodedWord& word) {
    return word.charset.starts_with("utf-16") && word.bytes.size() >= 2 &&
           (word.bytes.starts_with("\xFE\xFF") || word.bytes.starts_with("\xFF\xFE"));
}

bool IsAllLinearWhiteSpace(std::string_view text) {
    for (char c : text) {
        if (!IsLinearWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace

size_t EncodedWordLength(std::string_view text, size_t start) {
    if (start > text.size() || text.compare(start, 2, "=?") != 0) return 0;
    size_t i = start + 2;
    while (i < text.size() && text[i] != '?') {
        if (!IsWordByte(text[i])) return 0;
        ++i;
    }
    // i is at the "?" after the charset: a letter and a "?" must follow.
    if (i + 2 >= text.size() || !IsWordByte(text[i + 1]) || text[i + 1] == '?' ||
        text[i + 2] != '?') {
        return 0;
    }
    // Blanks inside the encoded text break the standard, but mailers write them and readers take
    // them as they stand; a line break still ends the attempt.
    for (i += 3; i < text.size() && text[i] != '?'; ++i) {
        if (text[i] == '\r' || text[i] == '\n') return 0;
    }
    if (i + 1 >= text.size() || text[i + 1] != '=') return 0;
    return i + 2 - start;
}

std::string DecodeHeaderText(std::string_view t) {
    // Raw 8-bit bytes inside an encoded word are in the word's charset, so the words are read
    // from the bytes as they stand; only the text between them is taken as UTF-8 or Windows-1252.
    if (t.find("=?") == std::string::npos) return EnsureUtf8(t);

    std::string out;
    size_t copied = 0;  // t before this index is in out or in the run
    size_t search = 0;
    // A run of encoded words of one charset with only white space between them; its bytes are
    // converted together.
    bool inRun = false;
    std::string runCharset;
    std::string runBytes;
    const auto flushRun = [&] {
        if (!inRun) return;
        out += CharsetToUtf8(runBytes, runCharset);
        runBytes.clear();
        inRun = false;
    };

    size_t start;
    while ((start = t.find("=?", search)) != std::string::npos) {
        std::optional<EncodedWord> word = ReadEncodedWord(t, start);
        if (!word) {
            search = start + 2;
            continue;
        }
        const bool followsWord =
            inRun && IsAllLinearWhiteSpace(std::string_view(t).substr(copied, start - copied));
        if (followsWord && word->charset == runCharset && !StartsWithUtf16ByteOrderMark(*word)) {
            runBytes += word->bytes;
        } else {
            flushRun();
            if (!followsWord) out += EnsureUtf8(t.substr(copied, start - copied));
            runCharset = std::move(word->charset);
            runBytes = std::move(word->bytes);
            inRun = true;
        }
        copied = search = word->end;
    }
    flushRun();
    out += EnsureUtf8(t.substr(copied));
    return out;
}

std::string EncodeHeaderWord(std::string_view text) {
    return "=?UTF-8?B?" + Base64Encode(text) + "?=";
}

}  // namespace mail
