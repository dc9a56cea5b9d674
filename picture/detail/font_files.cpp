/*
 * Asks fontconfig for the best matching font file and remembers each answer for the life of the
 * process.
 */
#include "picture/detail/font_files.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

namespace picture::detail {
namespace {

std::string MatchFontFile(const std::string& face, int weight, bool italic) {
    if (FcInit() == FcFalse) return {};
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    if (!face.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    }
    // fontconfig has its own weight scale, so the 100 to 900 value is converted; 0 or less counts
    // as regular.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match, as they fill in the aliases and defaults it
    // relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The path belongs to the match pattern, so it is copied before that is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

std::string FontFileForFace(const std::string& face, int weight, bool italic) {
    static std::mutex lock;
    static std::map<std::tuple<std::string, int, bool>, std::string> cache;
    // Held during the lookup too, so fontconfig is queried by one thread at a time. Empty results
    // are cached as well.
    std::lock_guard<std::mutex> guard(lock);
    auto key = std::make_tuple(face, weight, italic);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    std::string file = MatchFontFile(face, weight, italic);
    cache.emplace(std::move(key), file);
    return file;
}

}  // namespace picture::detail
