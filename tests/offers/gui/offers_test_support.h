#pragma once

// Helpers shared by the offers' tests.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <string>

namespace offers_test {

// A small picture file's bytes in the given format ("PNG", "GIF", ...).
inline std::string PictureBytes(int width, int height, const char* format = "PNG",
                                QColor colour = QColor(30, 120, 200)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

}  // namespace offers_test
