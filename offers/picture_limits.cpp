#include "offers/picture_limits.h"

#include <QImageReader>

namespace offers {

QImage ReadLimitedPicture(QImageReader& reader) {
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        return {};
    }
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif" &&
        format != "bmp") {
        return {};
    }
    QImage picture;
    if (!reader.read(&picture)) return {};
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) return {};
    return picture;
}

}  // namespace offers
