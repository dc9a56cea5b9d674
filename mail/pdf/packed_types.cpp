#include "mail/pdf/packed_types.h"

#include <algorithm>
#include <array>
#include <string>

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr std::array<std::string_view, 18> kPackedMediaTypes = {
    "application/zip",
    "application/x-zip-compressed",
    "application/x-7z-compressed",
    "application/x-rar-compressed",
    "application/vnd.rar",
    "application/gzip",
    "application/x-gzip",
    "image/jpeg",
    "image/jpg",
    "image/pjpeg",
    "image/png",
    "image/gif",
    "image/webp",
    "audio/mpeg",
    "audio/mp3",
    "audio/mp4",
    "video/mp4",
    "application/pdf",
};

constexpr std::array<std::string_view, 2> kPackedMediaTypePrefixes = {
    "application/vnd.openxmlformats-officedocument.",
    "application/vnd.oasis.opendocument.",
};

constexpr std::array<std::string_view, 20> kPackedExtensions = {
    "zip",  "7z",   "rar",  "gz",  "tgz", "jpg", "jpeg", "png", "gif", "webp",
    "docx", "xlsx", "pptx", "odt", "ods", "odp", "mp3",  "mp4", "m4a", "pdf",
};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsPackedType(std::string_view mediaType, std::string_view fileName) {
    const std::string type = ToLowerAscii(mediaType);
    if (Contains(kPackedMediaTypes, type)) return true;
    for (std::string_view prefix : kPackedMediaTypePrefixes) {
        if (type.starts_with(prefix)) return true;
    }
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    return Contains(kPackedExtensions, ToLowerAscii(fileName.substr(dot + 1)));
}

}  // namespace mail
