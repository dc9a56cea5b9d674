#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail {

// Quoted-printable decoding, lenient: an "=" that starts neither an escape nor a soft line break
// is kept as it stands.

// Decodes a whole text. White space before a line end and hard line breaks are kept.
std::string QuotedPrintableDecode(std::string_view text);

// Decodes one quoted-printable body chunk by chunk, with the same result however the chunks are
// cut. Unlike QuotedPrintableDecode it drops spaces and tabs at the end of a line (and at the
// end of the body), as well as a final "=" with or without white space after it. Feed the chunks
// in order, then call Finish once.
class QuotedPrintableStreamDecoder {
public:
    void Feed(const char* data, size_t length, std::string& out);
    void Finish(std::string& out);

private:
    enum class Mode {
        Normal,          // ordinary text; spaces and tabs wait until a non-line-end follows
        AfterEquals,     // an "=" was read
        AfterEqualsHex,  // an "=" and one hexadecimal digit were read
        SoftBreakSpace,  // an "=" followed by spaces or tabs was read
        AfterCR,         // a soft line break ended with CR; an LF right after belongs to it
    };

    struct NormalRun {
        const unsigned char* in;  // where the input stopped
        char* w;                  // where the output stopped
        bool afterEquals;         // stopped just past an "=" left to mode AfterEquals
    };
    NormalRun DecodeNormal(const unsigned char* in, const unsigned char* end, char* w);

    Mode mode_ = Mode::Normal;
    char hexDigit_ = 0;         // the digit read in AfterEqualsHex
    std::string pendingSpace_;  // spaces and tabs not yet written
};

}  // namespace mail
