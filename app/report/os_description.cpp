/*
 * Describes the operating system in one line of text. DescribeOs reads an os-release file,
 * PrettyNameOf finds the name in it and Unquote strips its quoting, after which Clean blanks
 * control characters and limits the length of each piece.
 */
#include "app/report/os_description.h"

#include <sys/utsname.h>

#include "app/report/report_files.h"

namespace app {
namespace {

// The sizes the system's own texts are cut to, as the registry values they stand in for.
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxBuildBytes = 127;
constexpr uint64_t kMaxOsReleaseBytes = 64 * 1024;

// Control characters become blanks and the text is cut on a UTF-8 character boundary.
std::string Clean(std::string_view text, size_t maxBytes) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte < 0x20 || byte == 0x7F ? ' ' : c);
    }
    if (out.size() > maxBytes) {
        // Looks at the first byte to be dropped and steps back while it continues a character. For
        // the two bytes C3 A9 and a limit of 1, the cut moves from 1 to 0, so no half character
        // remains.
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

std::string Unquote(std::string_view value) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            // Backslash escapes apply only inside double quotes; in single quotes the backslash is
            // kept, and so is one that ends the value.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
            out.push_back(value[i]);
        }
        return out;
    }
    return std::string(value);
}

}  // namespace

std::string PrettyNameOf(std::string_view osRelease) {
    std::string found;
    while (!osRelease.empty()) {
        const size_t end = osRelease.find('\n');
        std::string_view line = osRelease.substr(0, end);
        // Without a further line feed the whole rest is consumed, which ends the loop.
        osRelease.remove_prefix(end == std::string_view::npos ? osRelease.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        constexpr std::string_view kKey = "PRETTY_NAME=";
        // Each match overwrites the one before, so the last assignment wins, as it would in a
        // shell. The key must start the line, so a commented-out entry does not match.
        if (line.substr(0, kKey.size()) == kKey) found = Unquote(line.substr(kKey.size()));
    }
    return found;
}

std::string DescribeOs(const std::filesystem::path& osRelease,
                       const std::filesystem::path& fallbackOsRelease, std::string_view release,
                       std::string_view machine) {
    std::string text;
    if (!ReadWholeFileLimited(osRelease, text, kMaxOsReleaseBytes)) {
        ReadWholeFileLimited(fallbackOsRelease, text, kMaxOsReleaseBytes);
    }
    const std::string architecture = " (" + Clean(machine, kMaxBuildBytes) + ")";
    // Only an empty text drops the name and build. An os-release without PRETTY_NAME still gives "
    // build 6.1.0 (x86_64)", with nothing in front.
    if (text.empty()) return architecture;
    return Clean(PrettyNameOf(text), kMaxNameBytes) + " build " + Clean(release, kMaxBuildBytes) +
           architecture;
}

std::string GetOsDescription() {
    utsname names{};
    // If uname fails, release and machine are empty and the description ends in " ()".
    if (::uname(&names) != 0) return DescribeOs("/etc/os-release", "/usr/lib/os-release", "", "");
    return DescribeOs("/etc/os-release", "/usr/lib/os-release", names.release, names.machine);
}

}  // namespace app
