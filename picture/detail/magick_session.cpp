/*
 * Starts the image library with fixed resource limits, answers which coders it offers, and makes
 * its messages fit for the log. The coder checks start the library themselves, so callers need no
 * set order.
 */
#include "picture/detail/magick_session.h"

#include <mutex>

#include "app/log/app_log.h"

namespace picture::detail {
namespace {

// The limits of the Debian policy, set here so they hold whatever the machine's policy file
// says: a picture larger than 16384 pixels in either direction is refused before decoding.
constexpr MagickCore::MagickSizeType kMaxSide = 16384;
constexpr MagickCore::MagickSizeType kMaxArea = 128ull * 1000 * 1000;
// Pixel storage moves from memory to mapped files and then to disk; a picture that fits in none of
// them fails.
constexpr MagickCore::MagickSizeType kMaxMemory = 256ull * 1024 * 1024;
constexpr MagickCore::MagickSizeType kMaxMap = 512ull * 1024 * 1024;
constexpr MagickCore::MagickSizeType kMaxDisk = 1024ull * 1024 * 1024;

}  // namespace

void EnsureMagickStarted() {
    static std::once_flag started;
    // If the start throws, the flag stays unset and the next call tries again.
    std::call_once(started, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::width(kMaxSide);
        Magick::ResourceLimits::height(kMaxSide);
        Magick::ResourceLimits::area(kMaxArea);
        Magick::ResourceLimits::memory(kMaxMemory);
        Magick::ResourceLimits::map(kMaxMap);
        Magick::ResourceLimits::disk(kMaxDisk);
    });
}

bool CoderDecodes(const char* name) {
    EnsureMagickStarted();
    try {
        // The constructor throws for an unknown name, which here simply means no.
        return Magick::CoderInfo(name).isReadable();
    } catch (const std::exception&) {
        return false;
    }
}

bool CoderEncodes(const char* name) {
    EnsureMagickStarted();
    try {
        return Magick::CoderInfo(name).isWritable();
    } catch (const std::exception&) {
        return false;
    }
}

std::string OneLine(const char* text) {
    std::string line = text != nullptr ? text : "";
    for (char& c : line) {
        // The cast keeps UTF-8 bytes from 0x80 up, which would be negative where char is signed.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return line;
}

void LogMagickWarning(const Magick::Warning& warning) {
    app::LogEvent("picture.warning", "%s", OneLine(warning.what()).c_str());
}

}  // namespace picture::detail
