#include "shell/gui/wait_window_animation.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace shell {

int GifFrameDelayMs(int hundredths) { return hundredths <= 4 ? 100 : hundredths * 10; }

WaitAnimation::WaitAnimation(QWidget* parent) : QWidget(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WaitAnimation::Step);
}

bool WaitAnimation::LoadFile(const QString& path) {
    Stop();
    frames_.clear();
    current_ = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The reader composes each frame over the ones before it as the frame's disposal says.
    QImageReader reader(&file);
    for (;;) {
        QImage image = reader.read();
        if (image.isNull()) break;
        // The reader reports delays in milliseconds, from the file's hundredths.
        const int hundredths = std::max(0, reader.nextImageDelay()) / 10;
        frames_.push_back({std::move(image), GifFrameDelayMs(hundredths)});
        if (!reader.canRead()) break;
    }
    if (frames_.empty()) return false;
    setFixedSize(frames_.front().image.size());
    updateGeometry();
    update();
    return true;
}

void WaitAnimation::Start() {
    current_ = 0;
    update();
    if (frames_.size() > 1) timer_.start(frames_.front().delayMs);
}

void WaitAnimation::Stop() { timer_.stop(); }

void WaitAnimation::Step() {
    if (frames_.empty()) return;
    current_ = (current_ + 1) % static_cast<int>(frames_.size());
    update();
    timer_.start(frames_[current_].delayMs);
}

QSize WaitAnimation::sizeHint() const {
    return frames_.empty() ? QSize(0, 0) : frames_.front().image.size();
}

void WaitAnimation::paintEvent(QPaintEvent*) {
    if (frames_.empty()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frames_[current_].image);
}

}  // namespace shell
