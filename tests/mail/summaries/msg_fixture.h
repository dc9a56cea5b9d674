/*
 * Builds Outlook .msg files in memory and writes them with libgsf. Calls on MsgFile collect named
 * streams and a property table; nothing reaches the disk until Write, which can be called again
 * because it changes no state. StreamName, Utf16Le and FileTime supply the names and values in the
 * form the format stores.
 */
#pragma once

// Writes small Outlook .msg files (compound files of property streams) for the tests.

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace msg_fixture {

// UTF-16LE bytes of a text.
inline std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        // Low byte first: U+0416 becomes 16 04. A surrogate pair is written as its two units.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

inline std::string StreamName(uint16_t id, uint16_t type) {
    char name[32];
    // Four upper-case hex digits each: id 0x0037 with type 0x001F gives "__substg1.0_0037001F".
    std::snprintf(name, sizeof name, "__substg1.0_%04X%04X", static_cast<unsigned>(id),
                  static_cast<unsigned>(type));
    return name;
}

// FILETIME of a UTC date and time.
inline uint64_t FileTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // Days from civil (proleptic Gregorian), counted from 1970-01-01.
    int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down.
    int era = (y >= 0 ? y : y - 399) / 400;
    unsigned yearOfEra = static_cast<unsigned>(y - era * 400);
    // Years start in March here, which puts the leap day last; 1 March is day 0.
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    int64_t days = int64_t{era} * 146097 + dayOfEra - 719468;
    // 134774 days lie between 1601-01-01, where FILETIME starts, and 1970-01-01. The result counts
    // units of 100 ns.
    int64_t seconds = (days + 134774) * 86400 + hour * 3600 + minute * 60 + second;
    return static_cast<uint64_t>(seconds) * 10'000'000;
}

// The upper 16 bits of a tag are the property id, the lower 16 its type: 0x0040 is a time, 0x0003
// a 32-bit integer.
inline constexpr uint32_t kTagSubmitTime = 0x00390040;
inline constexpr uint32_t kTagDeliveryTime = 0x0E060040;
inline constexpr uint32_t kTagCreationTime = 0x30070040;
inline constexpr uint32_t kTagMessageCodePage = 0x3FFD0003;
inline constexpr uint32_t kTagInternetCodePage = 0x3FDE0003;
inline constexpr uint32_t kTagMessageLocale = 0x3FF10003;

class MsgFile {
public:
    MsgFile& Unicode(uint16_t id, std::u16string_view text) {
        return Stream(StreamName(id, 0x001F), Utf16Le(text));
    }
    MsgFile& EightBit(uint16_t id, std::string_view bytes) {
        return Stream(StreamName(id, 0x001E), std::string(bytes));
    }
    // A fixed-size property in the property table; entries keep the order they are added in.
    MsgFile& Property(uint32_t tag, uint64_t value) {
        // Little-endian layout: tag in bytes 0 to 3, flags in 4 to 7, value in 8 to 15.
        std::string entry(16, '\0');
        for (int i = 0; i < 4; ++i) entry[i] = static_cast<char>((tag >> (8 * i)) & 0xFF);
        entry[4] = 0x06;  // readable and writable
        for (int i = 0; i < 8; ++i) entry[8 + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        // The first property creates the 32-byte header, so n properties make 32 + 16n bytes.
        table_ = table_.value_or(std::string(32, '\0')) + entry;
        return *this;
    }
    // The property table with only its header.
    MsgFile& EmptyTable() {
        if (!table_) table_ = std::string(32, '\0');
        return *this;
    }
    MsgFile& Stream(std::string name, std::string bytes) {
        // A second stream of the same name replaces the first.
        streams_[std::move(name)] = std::move(bytes);
        return *this;
    }

    bool Write(const std::filesystem::path& path) const {
        gsf_init();
        GError* error = nullptr;
        GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
        if (sink == nullptr) {
            if (error != nullptr) g_error_free(error);
            return false;
        }
        GsfOutfile* root = gsf_outfile_msole_new(sink);
        bool ok = root != nullptr;
        auto writeStream = [&](const std::string& name, const std::string& bytes) {
            GsfOutput* child = gsf_outfile_new_child(root, name.c_str(), FALSE);
            if (child == nullptr) {
                ok = false;
                return;
            }
            // An empty stream is still created and closed, with length zero.
            if (!bytes.empty() &&
                !gsf_output_write(child, bytes.size(),
                                  reinterpret_cast<const guint8*>(bytes.data()))) {
                ok = false;
            }
            // Close comes first in the expression so that it runs even after a failed write.
            ok = gsf_output_close(child) && ok;
            g_object_unref(child);
        };
        if (ok && table_) writeStream("__properties_version1.0", *table_);
        for (const auto& [name, bytes] : streams_) {
            if (ok) writeStream(name, bytes);
        }
        if (root != nullptr) {
            // The children are closed by now; closing the root completes the compound file, so its
            // result counts too.
            ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
            g_object_unref(root);
        }
        g_object_unref(sink);
        return ok;
    }

private:
    std::optional<std::string> table_;
    std::map<std::string, std::string> streams_;
};

}  // namespace msg_fixture
