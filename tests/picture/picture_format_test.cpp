/*
 * Checks how a file name is mapped to a picture type number, and which of these types can be read
 * and written. The two questions are separate: a name can map to a known type, such as HEIC or
 * WebP, that is supported in neither direction. Both tests walk tables and lists and print the
 * failing entry.
 */
#include "picture/picture_format.h"

#include <gtest/gtest.h>

namespace picture {
namespace {

// Letter case does not matter, and only the part after the last dot counts, so "a.b.png" is PNG.
// Several extensions can share one type, as with wmf and emf, while close neighbours may not:
// "avif" is known and "avi" is not, "pgm" is known and "pbm" is not.
TEST(PictureFormatFromName, MapsNamesByTheLastComponentsExtension) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"photo.JPG", kPictureJpeg},
        {"photo.jpeg", kPictureJpeg},
        {"photo.jpe", kPictureJpeg},
        {"scan.TIFF", kPictureTiff},
        {"scan.tif", kPictureTiff},
        {"phone.heic", kPictureHeic},
        {"phone.heif", kPictureHeic},
        {"new.avif", kPictureAvif},
        {"new.avi", kPictureUnknown},
        {"web.webp", kPictureWebp},
        {"layers.psd", kPicturePsd},
        {"a.b.png", kPicturePng},
        {"icon.ico", kPictureIco},
        {"old.bmp", kPictureBmp},
        {"anim.gif", kPictureGif},
        {"old.tga", kPictureTga},
        {"old.pcx", kPicturePcx},
        {"phone.wbmp", kPictureWbmp},
        {"clip.wmf", kPictureWmf},
        {"clip.emf", kPictureWmf},
        {"a.jp2", kPictureJp2},
        {"a.j2k", kPictureJp2},
        {"a.jpc", kPictureJpc},
        {"a.j2c", kPictureJpc},
        {"a.pgx", kPicturePgx},
        {"a.ras", kPictureRas},
        {"a.pgm", kPicturePnm},
        {"a.ppm", kPicturePnm},
        {"a.pnm", kPicturePnm},
        {"a.pbm", kPictureUnknown},
        {"a.mng", kPictureMng},
        {"a.jng", kPictureMng},
        {"camera.cr2", kPictureRaw},
        {"camera.ARW", kPictureRaw},
        {"film.dpx", kPictureRaw},
        {"camera.nef", kPictureRaw},
        {"notes.txt", kPictureUnknown},
        {"README", kPictureUnknown},
        {"", kPictureUnknown},
        // Short extensions are no camera files, and a trailing dot is no extension.
        {"a.cr", kPictureUnknown},
        {"a.w", kPictureUnknown},
        {"a.", kPictureUnknown},
        // Only the last path component counts.
        {"/photos/x.raw/readme", kPictureUnknown},
        {"dir.jpg/file", kPictureUnknown},
        {"/in/dir.d/photo.png", kPicturePng},
        {"|touch x.png", kPicturePng},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureFormatFromName(c.name), c.type) << c.name;
    }
}

// Types fall into three groups: eight that work both ways, WMF, which can be read but not written,
// and the rest, which work neither way.
TEST(PictureFormatFromName, ReadsAndWritesOnlyWhatTheImageLibraryDecodesHere) {
    for (int type : {kPictureBmp, kPictureGif, kPictureJpeg, kPicturePng, kPictureIco, kPictureTiff,
                     kPictureTga, kPicturePcx}) {
        EXPECT_TRUE(CanReadPictureType(type)) << type;
        EXPECT_TRUE(CanWritePictureType(type)) << type;
    }
    EXPECT_TRUE(CanReadPictureType(kPictureWmf));
    EXPECT_FALSE(CanWritePictureType(kPictureWmf));
    // Bare numbers, one of them negative, stand beside the named types: the functions must answer
    // false for them too. The element type is spelled out so that constants and plain numbers can
    // be mixed in one list.
    for (int type :
         std::initializer_list<int>{kPictureUnknown, kPictureRaw, kPictureHeic, kPictureWebp,
                                    kPicturePsd, kPictureAvif, 16, 18, 24, -1}) {
        EXPECT_FALSE(CanReadPictureType(type)) << type;
        EXPECT_FALSE(CanWritePictureType(type)) << type;
    }
}

}  // namespace
}  // namespace picture
