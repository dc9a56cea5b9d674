#pragma once

// The program's themed push button: one class for every button look, chosen by a style number
// (see push_button_look.h), with an optional line icon and a tooltip taken from a text key.

#include <QColor>
#include <QPushButton>

#include <string>
#include <string_view>

#include "ui/controls/button_input.h"
#include "ui/controls/push_button_look.h"

namespace ui {

class CUiPushButton : public OwnButtonHoverFocus<QPushButton> {
    Q_OBJECT

public:
    // Made hidden with an empty caption, 10 x 10, in font 0; the owner places and shows it.
    explicit CUiPushButton(QWidget* parent, int id = 0, int style = 0, int icon = 0,
                           std::string_view tooltipKey = {});

    void SetLook(int style, int icon, std::string_view tooltipKey);

    void SetBackgroundColor(const QColor& colour);  // repaints only on change
    void SetIcon(int icon);                         // repaints only on change
    void SetSegmentPosition(int position);          // repaints always
    void SetIconOnly(bool iconOnly);                // repaints always
    void SetActive(bool active);                    // repaints only on change
    void SetDescriptionKey(std::string_view key);   // the second line of the tiles

    int Style() const { return style_; }
    int Icon() const { return icon_; }
    int SegmentPosition() const { return segmentPosition_; }
    QColor BackgroundColor() const { return background_; }
    bool IconOnly() const { return iconOnly_; }
    bool Active() const { return active_; }
    const std::string& TooltipKey() const { return tooltipKey_; }

    // The tooltip as it would show now: the key's text without "&"; empty without a key.
    QString CurrentTooltipText() const;

    int PreferredWidth() const;
    int GetPreferredHeight() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int style_ = 0;
    int icon_ = 0;
    int segmentPosition_ = 0;
    QColor background_{255, 255, 255};
    bool iconOnly_ = false;
    bool active_ = false;
    std::string tooltipKey_;
    std::string descriptionKey_;
    QString tooltipText_;
};

}  // namespace ui
