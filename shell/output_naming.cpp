/*
 * Forms output paths from the naming settings and a destination, and checks names against the
 * disk. OutputPathFor and CombinedOutputPath vet the user's name parts before joining them to a
 * folder, and hand back either a path or a problem text; neither creates anything.
 * OutputFileExists then tells whether a path is taken, UniqueOutputName builds on it to find a
 * free one, and CreateFolderPath makes the folder. The only state kept between calls is a cached
 * character locale.
 */
#include "shell/output_naming.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/settings_store_utf16.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::settings_text::Utf16ToUtf8Lenient;
using platform::settings_text::Utf8ToUtf16Lenient;

// Counted in bytes, not characters: 128 two-byte letters make 256 bytes and are already too long.
constexpr size_t kMaxNameBytes = 255;
constexpr int kMaxRenameAttempts = 100000;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// Created on the first call and kept for the life of the process. It is null when the system
// cannot supply the locale, and ChangeCase then changes ASCII letters only.
locale_t Utf8CharacterLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

// Lower or upper case of a file name, code point by code point.
std::string ChangeCase(std::string_view name, int32_t letterCase) {
    // Any other value returns the name byte for byte, without the trip through UTF-16.
    if (letterCase != 1 && letterCase != 2) return std::string(name);
    const locale_t locale = Utf8CharacterLocale();
    std::u16string units = Utf8ToUtf16Lenient(name);
    for (char16_t& unit : units) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;  // leave pairs as they are
        const auto c = static_cast<wint_t>(unit);
        wint_t changed = c;
        if (locale != static_cast<locale_t>(0)) {
            changed = letterCase == 1 ? towlower_l(c, locale) : towupper_l(c, locale);
        } else if (c < 0x80) {
            changed = letterCase == 1 ? towlower(c) : towupper(c);
        }
        // A result that does not fit one UTF-16 unit, or that would land in the surrogate range,
        // is dropped and the letter stays as it was.
        if (changed <= 0xFFFF && (changed < 0xD800 || changed > 0xDFFF)) {
            unit = static_cast<char16_t>(changed);
        }
    }
    return Utf16ToUtf8Lenient(units);
}

// Compares path texts only, so neither path has to exist. For folder "/out", "/out/a/b.pdf" gives
// "a/b.pdf" and passes, "/etc/x" gives "../etc/x" and fails, and "/out" itself gives "." and
// fails. An empty result means the two cannot be related, for instance one absolute and one
// relative.
bool StaysInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty()) return false;
    const auto first = *relative.begin();
    return first != ".." && first != ".";
}

fs::path NormalInput(const fs::path& input) {
    std::error_code ignored;
    // On failure absolute() returns an empty path, which OutputPathFor then reports as having no
    // file name.
    const fs::path absolute = input.is_absolute() ? input : fs::absolute(input, ignored);
    return absolute.lexically_normal();
}

// The empty path is what makes ok() false.
OutputTarget Problem(std::string text) { return {{}, std::move(text)}; }

}  // namespace

NamingValues NamingValues::FromSettings(const app::SettingsRecord& record) {
    NamingValues naming;
    naming.format = record.eml_format;
    naming.mergedName = record.eml_merged_output_name;
    naming.letterCase = record._case;
    naming.usePrefix = record.usePrefix;
    naming.prefix = record.prefix;
    naming.useSuffix = record.useSuffix;
    naming.suffix = record.suffix;
    return naming;
}

Destination Destination::FromText(std::u16string_view text, std::u16string_view overwriteDirText) {
    if (text == overwriteDirText) return {true, {}};
    return {false, fs::path(Utf16ToUtf8Lenient(text))};
}

std::string_view FormatExtension(int32_t format) {
    switch (format) {
        case 1:
            return ".html";
        case 2:
            return ".txt";
        default:
            return ".pdf";
    }
}

// An empty text passes, which OutputPathFor relies on when the prefix or suffix is switched off.
bool IsSingleNameComponent(std::string_view name) {
    return name.size() <= kMaxNameBytes && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

OutputTarget OutputPathFor(const fs::path& input, const Destination& destination,
                           bool keepFolderStructure, const NamingValues& naming) {
    const fs::path source = NormalInput(input);
    if (!source.has_filename()) return Problem("No input file name: " + input.string());

    const std::string prefix = naming.usePrefix ? Utf16ToUtf8Lenient(naming.prefix) : "";
    const std::string suffix = naming.useSuffix ? Utf16ToUtf8Lenient(naming.suffix) : "";
    // Checked before joining, because a "/" in the prefix or suffix would turn part of the name
    // into a folder.
    if (!IsSingleNameComponent(prefix)) return Problem("Invalid output name prefix: " + prefix);
    if (!IsSingleNameComponent(suffix)) return Problem("Invalid output name suffix: " + suffix);

    fs::path base;
    fs::path folder;
    if (destination.nextToSource) {
        base = source.parent_path();
        folder = base;
    } else {
        if (destination.folder.empty()) return Problem("No destination folder.");
        base = destination.folder.lexically_normal();
        // relative_path() drops the leading "/"; joining an absolute path would replace base
        // altogether. With base "/out", the input "/home/u/a.eml" goes to "/out/home/u".
        folder = keepFolderStructure ? base / source.parent_path().relative_path() : base;
    }

    // The case change covers the extension too: prefix "x_", input "Mail.eml", PDF and upper case
    // give "X_MAIL.PDF".
    const std::string name = ChangeCase(
        prefix + source.stem().string() + suffix + std::string(FormatExtension(naming.format)),
        naming.letterCase);
    // Parts that each fit can be too long together, and a case change can alter the byte length,
    // so the finished name is measured.
    if (name.size() > kMaxNameBytes) return Problem("Output file name too long: " + name);

    fs::path output = (folder / name).lexically_normal();
    // Measured against base rather than folder, so that kept subfolders count as inside.
    if (!StaysInside(output, base)) {
        return Problem("Output outside the destination folder: " + output.string());
    }
    // Possible when an input already carries the output's extension, such as "a.html" written as
    // HTML next to itself without prefix or suffix.
    if (output == source) return Problem("Output would replace its source: " + output.string());
    return {std::move(output), {}};
}

OutputTarget CombinedOutputPath(const Destination& destination, const std::vector<fs::path>& listed,
                                const NamingValues& naming) {
    fs::path folder;
    if (destination.nextToSource) {
        if (listed.empty()) return {};
        folder = NormalInput(listed.front()).parent_path();
    } else {
        folder = destination.folder.lexically_normal();
    }
    std::error_code error;
    // Unlike OutputPathFor, this needs the folder to exist already; otherwise the result has
    // neither path nor problem.
    if (folder.empty() || !fs::is_directory(folder, error)) return {};

    const std::string extension(FormatExtension(naming.format));
    std::string name = Utf16ToUtf8Lenient(naming.mergedName);
    if (name.empty()) {
        name = "combined" + extension;
    } else if (!IsSingleNameComponent(name)) {
        return Problem("Invalid combined output name: " + name);
    }
    const size_t dot = name.rfind('.');
    const std::string_view current =
        dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
    // For PDF, "mail.PDF" is kept, "mail.txt" becomes "mail.pdf" and "mail" becomes "mail.pdf". A
    // dot in first place does not start an extension to cut, so ".mail" becomes ".mail.pdf".
    if (current.empty() || !EqualsIgnoringAsciiCase(current, extension)) {
        if (dot != std::string::npos && dot != 0) name.resize(dot);
        name += extension;
    }
    // Checked again because the extension may have been added after the first length check.
    if (name.size() > kMaxNameBytes) return Problem("Combined output name too long: " + name);
    return {folder / name, {}};
}

bool OutputFileExists(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) {
        // Only a path that is certainly free counts as absent.
        return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
    }
    return status.type() != fs::file_type::not_found;
}

fs::path UniqueOutputName(const fs::path& path) {
    const fs::path folder = path.parent_path();
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    for (int n = 1; n <= kMaxRenameAttempts; ++n) {
        const std::string name = stem + "_new(" + std::to_string(n) + ")" + extension;
        // The number never gets shorter as n grows, so no later name would fit either.
        if (name.size() > kMaxNameBytes) return {};
        fs::path candidate = folder / name;
        if (!OutputFileExists(candidate)) return candidate;
    }
    return {};
}

bool CreateFolderPath(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder's state decides, not the outcome of create_directories, which returns false for a
    // folder that is already there.
    return fs::is_directory(folder, error);
}

}  // namespace shell
