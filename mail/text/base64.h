#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// Base64 as bodies and encoded words carry it (the standard alphabet, "=" as pad). Decoding is
// lenient: bytes outside the alphabet are skipped, the first "=" ends the data, and whatever
// could be decoded is returned.

std::string Base64Decode(std::string_view text);

// Padded with "=", without line breaks.
std::string Base64Encode(std::string_view bytes);

// Decodes one base64 body chunk by chunk, with the same result as Base64Decode of the whole body
// however the chunks are cut. Feed the chunks in order, then call Finish once.
class Base64StreamDecoder {
public:
    void Feed(const char* data, size_t length, std::string& out);
    void Finish(std::string& out);

private:
    uint32_t pending_ = 0;  // the pending 6-bit values, the oldest in the highest bits
    int count_ = 0;         // how many values are pending, 0 to 3 between calls
    bool ended_ = false;    // a "=" was seen; everything after it is ignored
};

}  // namespace mail
