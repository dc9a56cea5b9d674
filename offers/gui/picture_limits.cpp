/*
 * Decodes a picture only after its header has passed the limits on side length and format, so an
 * oversized claim costs no pixel memory.
 */
#include "offers/gui/picture_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace offers {

QImage ReadLimitedPicture(QImageReader& reader) {
    // This is a static setting of Qt, so it applies to every reader in the process.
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
    // The decoded size is checked too, as it need not equal the size the header claimed.
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) return {};
    return picture;
}

bool IsUsablePicture(const std::string& bytes) {
    // The array borrows the bytes without copying them, so they must outlive the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !ReadLimitedPicture(reader).isNull();
}

}  // namespace offers
