/*
 * Turns a media type into a file extension through a fixed table, and a byte count into a short
 * size text in steps of 1024; the two functions keep no state.
 */
#include "mail/attachments/attachment_display.h"

#include <cstdio>

namespace mail {

std::string AttachmentExtension(std::string_view mediaType) {
    struct Extension {
        std::string_view mediaType;
        const char* extension;
    };
    // The comparison is exact, so upper-case letters or parameters miss: "text/plain;
    // charset=utf-8" gives ".bin".
    static constexpr Extension kExtensions[] = {
        {"message/rfc822", ".eml"},
        {"message/global", ".eml"},
        {"application/vnd.ms-outlook", ".msg"},
        {"application/pdf", ".pdf"},
        {"image/png", ".png"},
        {"image/jpeg", ".jpg"},
        {"image/jpg", ".jpg"},
        {"image/gif", ".gif"},
        {"image/bmp", ".bmp"},
        {"image/tiff", ".tif"},
        {"image/webp", ".webp"},
        {"text/plain", ".txt"},
        {"text/html", ".html"},
        {"text/calendar", ".ics"},
        {"text/csv", ".csv"},
        {"application/zip", ".zip"},
        {"application/msword", ".doc"},
        {"application/vnd.ms-excel", ".xls"},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"},
    };
    for (const auto& entry : kExtensions) {
        if (entry.mediaType == mediaType) return entry.extension;
    }
    return ".bin";
}

std::string FormatAttachmentSize(int64_t size, bool exact) {
    if (size < 0) return {};
    const std::string prefix = exact ? "" : "~";
    if (size < 1024) return prefix + std::to_string(size) + " B";
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(size) / 1024.0;
    size_t unit = 0;
    // Picks the largest unit that keeps the number below 1024: 1,048,576 bytes are 1024.0 KB, so
    // one more division gives "1.0 MB". The steps end at TB, so larger sizes just get a longer
    // number.
    while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
        value /= 1024.0;
        ++unit;
    }
    // The largest 64-bit size prints as "8388608.0 TB", well within the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, kUnits[unit]);
    return prefix + buffer;
}

}  // namespace mail
