/*
 * Turns UTF-16 text into the bytes of a language file in a chosen encoding and writes them to
 * disk. Encode can be used alone by tests that parse bytes in memory, while WriteLanguageFile
 * passes its result on to WriteBytes.
 */
#pragma once

// Writing language files for the text tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/texts/text_codec.h"

namespace texts_test {

enum class Encoding { Utf8Bom, Utf8NoBom, Utf16LeBom, Utf16LeNoBom, Utf16BeBom };

inline std::string Encode(std::u16string_view text, Encoding encoding) {
    std::string bytes;
    switch (encoding) {
        case Encoding::Utf8Bom:
            return "\xEF\xBB\xBF" + app::texts::Utf16ToUtf8(text);
        case Encoding::Utf8NoBom:
            return app::texts::Utf16ToUtf8(text);
        case Encoding::Utf16LeBom:
            bytes = "\xFF\xFE";
            // Both little-endian forms share the loop below and differ in the mark alone.
            [[fallthrough]];
        case Encoding::Utf16LeNoBom:
            for (char16_t unit : text) {
                // Low byte first: U+20AC becomes AC 20. A surrogate pair is written as its two
                // units, and an unpaired surrogate goes through unchanged, which the tests of
                // malformed input need.
                bytes.push_back(static_cast<char>(unit & 0xFF));
                bytes.push_back(static_cast<char>(unit >> 8));
            }
            return bytes;
        case Encoding::Utf16BeBom:
            bytes = "\xFE\xFF";
            for (char16_t unit : text) {
                bytes.push_back(static_cast<char>(unit >> 8));
                bytes.push_back(static_cast<char>(unit & 0xFF));
            }
            return bytes;
    }
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps line feeds and the byte count exact. The temporary stream closes at the
    // end of the statement, so the file can be read right after the call.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A language file in UTF-16LE with its byte-order mark, as translators' tools save it.
inline void WriteLanguageFile(const std::filesystem::path& path, std::u16string_view text,
                              Encoding encoding = Encoding::Utf16LeBom) {
    WriteBytes(path, Encode(text, encoding));
}

}  // namespace texts_test
