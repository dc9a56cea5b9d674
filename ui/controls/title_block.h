#pragma once

// A heading with an optional second line under it, left-aligned and centred vertically on a
// flat background: the title of the main window's message card with its file counter.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ui {

// Where the two lines go in a block of `clientHeight`: the pair is centred; without a
// subtitle (subHeight 0) the heading is centred alone.
struct TitleBlockLines {
    QRect title;
    QRect subtitle;  // empty without a subtitle
};
TitleBlockLines TitleBlockLayout(int clientWidth, int clientHeight, int titleHeight, int subHeight);

// The accessible text: "title, subtitle", the separator only when both are there.
QString TitleBlockWindowText(const QString& title, const QString& subtitle);

class CUiTitleBlock : public QWidget {
    Q_OBJECT

public:
    CUiTitleBlock(QWidget* parent, int id);

    // Stores both texts and repaints; nothing happens when both are unchanged.
    void SetText(const QString& title, const QString& subtitle);
    const QString& Title() const { return title_; }
    const QString& Subtitle() const { return subtitle_; }

    void SetBackgroundColor(const QColor& colour);
    QColor BackgroundColor() const { return background_; }

    // The heading's line height, plus the subtitle's when there is one.
    int GetPreferredHeight() const;
    // The wider of the two lines, unclipped.
    int PreferredWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
    QColor background_{255, 255, 255};
};

}  // namespace ui
