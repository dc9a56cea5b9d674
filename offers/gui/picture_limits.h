#pragma once

// Limits for decoding pictures that come from the network.

#include <QImage>

#include <string>

class QImageReader;

namespace offers {

inline constexpr int kMaxPictureSide = 8000;
inline constexpr int kPictureAllocationLimitMb = 128;

// The picture, or a null image when it is no PNG, JPEG, GIF or BMP, cannot be read, claims a
// side above kMaxPictureSide or would need more memory than the allocation limit.
QImage ReadLimitedPicture(QImageReader& reader);

// Whether the bytes decode as such a picture (the promotion loader's picture check).
bool IsUsablePicture(const std::string& bytes);

}  // namespace offers
