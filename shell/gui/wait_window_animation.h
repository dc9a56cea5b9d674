#pragma once

// A picture that plays when it is a GIF with several frames. The frames are decoded once when the
// file is loaded; a timer on the window's thread steps through them, so no thread draws.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace shell {

// How long a GIF frame shows: its delay in hundredths of a second, but 100 ms for 4 or less.
int GifFrameDelayMs(int hundredths);

class WaitAnimation : public QWidget {
    Q_OBJECT

public:
    explicit WaitAnimation(QWidget* parent);

    // False, and no picture, when the file cannot be read or decoded.
    bool LoadFile(const QString& path);
    // Plays a picture of several frames; shows a single one as it is.
    void Start();
    void Stop();

    bool HasPicture() const { return !frames_.empty(); }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    bool IsAnimating() const { return timer_.isActive(); }
    int CurrentFrame() const { return current_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame {
        QImage image;
        int delayMs = 100;
    };
    void Step();

    std::vector<Frame> frames_;
    int current_ = 0;
    QTimer timer_;
};

}  // namespace shell
