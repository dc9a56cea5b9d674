/*
 * Converts between bytes and base64 text, either whole or in chunks. Both decoding routes share
 * DecodeInto and FinishInto, and a DecodeState carries the values of an unfinished group from one
 * to the other. That shared path is why the stream decoder gives the same bytes wherever the
 * chunks are cut. The decoders write through raw pointers, so each caller must first size its
 * output with DecodedBound and then cut it to the returned end.
 */
#include "mail/text/base64.h"

#include <array>

namespace mail {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Byte classes of the decoder: 0-63 are alphabet values; every class from 64 up is no value.
constexpr uint8_t kSkip = 0x40;
constexpr uint8_t kPad = 0x41;

// Built at compile time. Everything starts as kSkip, so line breaks and stray bytes need no
// entries of their own.
constexpr std::array<uint8_t, 256> MakeValueTable() {
    std::array<uint8_t, 256> table{};
    table.fill(kSkip);
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    table['='] = kPad;
    return table;
}
constexpr std::array<uint8_t, 256> kValues = MakeValueTable();

struct DecodeState {
    uint32_t pending = 0;
    int count = 0;
    bool ended = false;
};

// The most bytes that decoding `length` input bytes can write, pending values included.
size_t DecodedBound(size_t length) { return length / 4 * 3 + 3; }

// Decodes the bytes into out, which must have room for DecodedBound(length) bytes, and returns
// the end of what was written. Stops at the first "=".
char* DecodeInto(const char* data, size_t length, DecodeState& state, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = in + length;
    uint32_t pending = state.pending;
    int count = state.count;
    while (in < end) {
        // The fast path may run only on a group boundary; with values pending, the next bytes
        // belong to the group already begun.
        if (count == 0) {
            // Whole groups of four alphabet characters, the common case between line breaks.
            while (end - in >= 4) {
                const uint32_t a = kValues[in[0]], b = kValues[in[1]], c = kValues[in[2]],
                               d = kValues[in[3]];
                // Alphabet values fit in six bits and both other classes have bit 6 set, so one
                // test covers all four bytes. Nothing has been consumed yet, and the loop below
                // takes these bytes one at a time.
                if ((a | b | c | d) >= 64) break;
                const uint32_t group = a << 18 | b << 12 | c << 6 | d;
                out[0] = static_cast<char>(group >> 16);
                out[1] = static_cast<char>(group >> 8);
                out[2] = static_cast<char>(group);
                out += 3;
                in += 4;
            }
            if (in == end) break;
        }
        const uint8_t value = kValues[*in++];
        if (value < 64) {
            pending = pending << 6 | value;
            if (++count == 4) {
                out[0] = static_cast<char>(pending >> 16);
                out[1] = static_cast<char>(pending >> 8);
                out[2] = static_cast<char>(pending);
                out += 3;
                pending = 0;
                count = 0;
            }
        } else if (value == kPad) {
            state.ended = true;
            break;
        }
    }
    // Handed back so that the next chunk, or FinishInto, can go on with the open group.
    state.pending = pending;
    state.count = count;
    return out;
}

// Writes the bytes of an incomplete final group: two values give one byte, three give two, a
// single value gives nothing.
char* FinishInto(DecodeState& state, char* out) {
    // The leftover low bits are dropped. "QQ==" leaves 16 and 16 pending, which is 16 << 6 | 16 =
    // 1040, and 1040 >> 4 = 65, the letter "A".
    if (state.count == 2) {
        *out++ = static_cast<char>(state.pending >> 4);
    } else if (state.count == 3) {
        *out++ = static_cast<char>(state.pending >> 10);
        *out++ = static_cast<char>(state.pending >> 2);
    }
    state.pending = 0;
    state.count = 0;
    return out;
}

}  // namespace

std::string Base64Decode(std::string_view text) {
    std::string out;
    // Sized to the upper bound for the raw writes; the real length is known only after the final
    // group is finished.
    out.resize(DecodedBound(text.size()));
    DecodeState state;
    char* end = DecodeInto(text.data(), text.size(), state, out.data());
    end = FinishInto(state, end);
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to uint32_t and the unsigned view of the input keep bytes from 0x80 up from
        // spreading sign bits into the group.
        const uint32_t group = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte "A" (65) gives the values 16 and 16,
        // then two pads: "QQ==".
        const uint32_t group = uint32_t{in[i]} << 16 | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void Base64StreamDecoder::Feed(const char* data, size_t length, std::string& out) {
    if (ended_ || length == 0) return;
    const size_t start = out.size();
    // New bytes go after what out already holds. The bound's extra 3 covers a group that the
    // pending values complete: three pending and one new byte write three bytes.
    out.resize(start + DecodedBound(length));
    DecodeState state{pending_, count_, ended_};
    char* end = DecodeInto(data, length, state, out.data() + start);
    out.resize(static_cast<size_t>(end - out.data()));
    pending_ = state.pending;
    count_ = state.count;
    ended_ = state.ended;
}

void Base64StreamDecoder::Finish(std::string& out) {
    // An unfinished group gives at most two bytes.
    char tail[2];
    DecodeState state{pending_, count_, ended_};
    const char* end = FinishInto(state, tail);
    out.append(tail, static_cast<size_t>(end - tail));
    // ended_ is kept, so a decoder that has met "=" takes in nothing more.
    pending_ = 0;
    count_ = 0;
}

}  // namespace mail
