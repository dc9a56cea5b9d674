#pragma once

// The on/off switch of the settings dialog: a check box drawn as a rounded track with a knob at
// the row's right end and its caption, wrapped when long, to the left.

#include <QCheckBox>

namespace ui {

class SettingsSwitch : public QCheckBox {
    Q_OBJECT

public:
    SettingsSwitch(QWidget* parent, int id);

    // The row height the caption needs at that width: one UI row, or the wrapped caption.
    int PreferredHeightForWidth(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hot_ = false;
    QRect TrackRect() const;
    QRect CaptionRect() const;
};

}  // namespace ui
