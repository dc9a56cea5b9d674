#include "mail/text/quoted_printable.h"

#include <array>
#include <cstring>

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

// Bytes that the streaming decoder copies as they are while in mode Normal.
constexpr std::array<bool, 256> MakeOrdinaryTable() {
    std::array<bool, 256> table{};
    table.fill(true);
    for (unsigned char c : {' ', '\t', '\r', '\n', '='}) table[c] = false;
    return table;
}
constexpr std::array<bool, 256> kOrdinary = MakeOrdinaryTable();

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string QuotedPrintableDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* in = text.data();
    const char* const end = in + text.size();
    while (in < end) {
        const auto* equals = static_cast<const char*>(std::memchr(in, '=', end - in));
        if (equals == nullptr) break;
        out.append(in, equals);
        in = equals + 1;
        const size_t left = end - in;
        if (left >= 1 && (*in == '\n' || *in == '\r')) {
            in += (*in == '\r' && left >= 2 && in[1] == '\n') ? 2 : 1;
            continue;
        }
        const int high = left >= 2 ? HexDigitValue(in[0]) : -1;
        const int low = high >= 0 ? HexDigitValue(in[1]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            in += 2;
        } else {
            out += '=';
        }
    }
    out.append(in, end);
    return out;
}

void QuotedPrintableStreamDecoder::Feed(const char* data, size_t length, std::string& out) {
    if (length == 0) return;
    const size_t start = out.size();
    // Every byte written comes from this chunk, from the pending white space, or from the "="
    // and digit of an escape begun in an earlier chunk.
    out.resize(start + pendingSpace_.size() + length + 2);
    char* w = out.data() + start;
    const auto writePending = [&] {
        if (pendingSpace_.empty()) return;
        std::memcpy(w, pendingSpace_.data(), pendingSpace_.size());
        w += pendingSpace_.size();
        pendingSpace_.clear();
    };

    const auto* in = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = in + length;
    Mode mode = mode_;
    while (in < end) {
        const unsigned char c = *in;
        switch (mode) {
            case Mode::Normal: {
                if (kOrdinary[c]) {
                    const unsigned char* run = in;
                    while (in < end && kOrdinary[*in]) ++in;
                    writePending();
                    std::memcpy(w, run, in - run);
                    w += in - run;
                } else if (IsBlank(c)) {
                    // A run of spaces and tabs is decided by the byte after it: a line end drops
                    // it, anything else writes it.
                    const unsigned char* run = in;
                    while (in < end && IsBlank(*in)) ++in;
                    if (in == end) {
                        pendingSpace_.append(reinterpret_cast<const char*>(run), in - run);
                    } else if (*in == '\r' || *in == '\n') {
                        pendingSpace_.clear();
                    } else {
                        writePending();
                        std::memcpy(w, run, in - run);
                        w += in - run;
                    }
                } else if (c == '\r' || c == '\n') {
                    pendingSpace_.clear();
                    *w++ = static_cast<char>(c);
                    ++in;
                } else {  // '='
                    writePending();
                    mode = Mode::AfterEquals;
                    ++in;
                }
                break;
            }
            case Mode::AfterEquals:
                if (c == '\r') {
                    mode = Mode::AfterCR;
                    ++in;
                } else if (c == '\n') {
                    mode = Mode::Normal;
                    ++in;
                } else if (HexDigitValue(static_cast<char>(c)) >= 0) {
                    hexDigit_ = static_cast<char>(c);
                    mode = Mode::AfterEqualsHex;
                    ++in;
                } else if (IsBlank(c)) {
                    pendingSpace_.assign(1, static_cast<char>(c));
                    mode = Mode::SoftBreakSpace;
                    ++in;
                } else {
                    *w++ = '=';
                    mode = Mode::Normal;  // the byte is handled again
                }
                break;
            case Mode::AfterEqualsHex: {
                const int low = HexDigitValue(static_cast<char>(c));
                if (low >= 0) {
                    *w++ = static_cast<char>(HexDigitValue(hexDigit_) * 16 + low);
                    ++in;
                } else {
                    *w++ = '=';
                    *w++ = hexDigit_;  // the byte is handled again
                }
                mode = Mode::Normal;
                break;
            }
            case Mode::SoftBreakSpace:
                if (IsBlank(c)) {
                    pendingSpace_ += static_cast<char>(c);
                    ++in;
                } else if (c == '\r' || c == '\n') {
                    pendingSpace_.clear();
                    mode = c == '\r' ? Mode::AfterCR : Mode::Normal;
                    ++in;
                } else {
                    // Not a soft line break after all: the "=" and the white space stay, and
                    // the byte is handled again, which writes the white space before it.
                    *w++ = '=';
                    mode = Mode::Normal;
                }
                break;
            case Mode::AfterCR:
                if (c == '\n') ++in;
                mode = Mode::Normal;
                break;
        }
    }
    mode_ = mode;
    out.resize(static_cast<size_t>(w - out.data()));
}

void QuotedPrintableStreamDecoder::Finish(std::string& out) {
    if (mode_ == Mode::AfterEqualsHex) {
        out += '=';
        out += hexDigit_;
    }
    pendingSpace_.clear();
    mode_ = Mode::Normal;
}

}  // namespace mail
