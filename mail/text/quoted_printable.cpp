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

// HexDigitValue of every byte, looked up in the hot loops.
using HexTable = std::array<int8_t, 256>;
const HexTable& HexValues() {
    static const HexTable table = [] {
        HexTable values{};
        for (int c = 0; c < 256; ++c)
            values[c] = static_cast<int8_t>(HexDigitValue(static_cast<char>(c)));
        return values;
    }();
    return table;
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string QuotedPrintableDecode(std::string_view text) {
    const HexTable& hexValues = HexValues();
    std::string out;
    out.resize(text.size());
    char* w = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = in + text.size();
    while (in < end) {
        const unsigned char c = *in++;
        if (c != '=') {
            *w++ = static_cast<char>(c);
            continue;
        }
        const size_t left = static_cast<size_t>(end - in);
        if (left >= 2) {
            const int high = hexValues[in[0]];
            const int low = hexValues[in[1]];
            if ((high | low) >= 0) {
                *w++ = static_cast<char>(high * 16 + low);
                in += 2;
                continue;
            }
        }
        if (left >= 1 && IsLineEnd(*in)) {
            in += (*in == '\r' && left >= 2 && in[1] == '\n') ? 2 : 1;
            continue;
        }
        *w++ = '=';
    }
    out.resize(static_cast<size_t>(w - out.data()));
    return out;
}

// Mode Normal with no white space pending, the bulk of every body. Decodes escapes and soft line
// breaks that lie wholly inside the chunk on the spot; returns at the end of the chunk or just
// past an "=" that needs the byte-by-byte modes.
QuotedPrintableStreamDecoder::NormalRun QuotedPrintableStreamDecoder::DecodeNormal(
    const unsigned char* in, const unsigned char* end, char* w) {
    const HexTable& hexValues = HexValues();
    while (in < end) {
        const unsigned char c = *in;
        if (kOrdinary[c]) {
            *w++ = static_cast<char>(c);
            ++in;
        } else if (c == '=') {
            if (end - in >= 3) {
                const int high = hexValues[in[1]];
                const int low = hexValues[in[2]];
                if ((high | low) >= 0) {
                    *w++ = static_cast<char>(high * 16 + low);
                    in += 3;
                    continue;
                }
                if (in[1] == '\r' && in[2] == '\n') {
                    in += 3;
                    continue;
                }
            }
            if (end - in >= 2 && in[1] == '\n') {
                in += 2;
                continue;
            }
            return {in + 1, w, true};
        } else if (IsBlank(c)) {
            // A run of spaces and tabs is decided by the byte after it: a line end drops it,
            // anything else writes it.
            const unsigned char* run = in;
            while (in < end && IsBlank(*in)) ++in;
            if (in == end) {
                pendingSpace_.assign(reinterpret_cast<const char*>(run), in - run);
            } else if (!IsLineEnd(*in)) {
                while (run < in) *w++ = static_cast<char>(*run++);
            }
        } else {  // a line end
            *w++ = static_cast<char>(c);
            ++in;
        }
    }
    return {in, w, false};
}

void QuotedPrintableStreamDecoder::Feed(const char* data, size_t length, std::string& out) {
    if (length == 0) return;
    const size_t start = out.size();
    // Every byte written comes from this chunk, from the pending white space, or from the "="
    // and digit of an escape begun in an earlier chunk.
    out.resize(start + pendingSpace_.size() + length + 2);
    char* w = out.data() + start;
    const auto writePending = [&] {
        std::memcpy(w, pendingSpace_.data(), pendingSpace_.size());
        w += pendingSpace_.size();
        pendingSpace_.clear();
    };

    const HexTable& hexValues = HexValues();
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = in + length;
    Mode mode = mode_;
    while (in < end) {
        const unsigned char c = *in;
        switch (mode) {
            case Mode::Normal:
                if (pendingSpace_.empty()) {
                    const NormalRun run = DecodeNormal(in, end, w);
                    in = run.in;
                    w = run.w;
                    if (run.afterEquals) mode = Mode::AfterEquals;
                } else if (IsBlank(c)) {
                    pendingSpace_ += static_cast<char>(c);
                    ++in;
                } else if (IsLineEnd(c)) {
                    pendingSpace_.clear();  // white space at the end of a line is dropped
                } else {
                    writePending();
                }
                break;
            case Mode::AfterEquals:
                if (c == '\r') {
                    mode = Mode::AfterCR;
                    ++in;
                } else if (c == '\n') {
                    mode = Mode::Normal;
                    ++in;
                } else if (hexValues[c] >= 0) {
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
                const int low = hexValues[c];
                if (low >= 0) {
                    *w++ = static_cast<char>(hexValues[static_cast<unsigned char>(hexDigit_)] * 16 +
                                             low);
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
                } else if (IsLineEnd(c)) {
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
