/*
 * Keeps a button's look in plain fields and turns them into pixels or sizes only on demand. The
 * setters store a value and request a repaint; paintEvent then gathers the fields and the live
 * widget state into one PushButtonPaintInput and leaves the drawing to PaintPushButton. Tooltip
 * and description are kept as text keys and looked up when they are shown, while the caption is
 * the ordinary button text.
 */
#include "ui/controls/push_button.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/controls/button_input.h"
#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/push_button_paint.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/ui_icons.h"
#include "ui/texts/ui_text.h"

namespace ui {

CUiPushButton::CUiPushButton(QWidget* parent, int id, int style, int icon,
                             std::string_view tooltipKey)
    : OwnButtonHoverFocus(parent), style_(style), icon_(icon), tooltipKey_(tooltipKey) {
    SetControlId(this, id);
    // Tells Qt not to clear the background before painting, so each paint must cover the whole
    // rectangle. PaintPushButton does this with its first fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Inside a dialog Qt makes push buttons auto-default, which would let a focused one become the
    // dialog's default button.
    setAutoDefault(false);
    resize(10, 10);
    setFont(UiFontForDpi(0, WindowDpi(this)));
    hide();
}

void CUiPushButton::SetLook(int style, int icon, std::string_view tooltipKey) {
    style_ = style;
    icon_ = icon;
    // Copied into an owned string, so the caller's view need not outlive the call.
    tooltipKey_ = std::string(tooltipKey);
    update();
}

void CUiPushButton::SetBackgroundColor(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

void CUiPushButton::SetIcon(int icon) {
    if (icon == icon_) return;
    icon_ = icon;
    update();
}

void CUiPushButton::SetSegmentPosition(int position) {
    segmentPosition_ = position;
    update();
}

void CUiPushButton::SetIconOnly(bool iconOnly) {
    iconOnly_ = iconOnly;
    update();
}

void CUiPushButton::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    update();
}

void CUiPushButton::SetDescriptionKey(std::string_view key) {
    descriptionKey_ = std::string(key);
    update();
}

QString CUiPushButton::CurrentTooltipText() const {
    // An empty key is answered here and is not passed to UiText.
    if (tooltipKey_.empty()) return {};
    return WithoutAmpersands(UiText(tooltipKey_));
}

int CUiPushButton::PreferredWidth() const {
    const int dpi = WindowDpi(this);
    const QString caption = text();
    // Measured in the font the style's caption is drawn with, and with mnemonics on so that the
    // "&" marker adds no width.
    const int width = caption.isEmpty()
                          ? 0
                          : MeasureTextWidth(caption, UiFontForDpi(CaptionFontIndex(style_), dpi),
                                             Qt::TextShowMnemonic);
    // An icon number counts as an icon only if it has shapes, the same test the painter uses, so
    // no room is reserved for one that would not be drawn.
    return PushButtonPreferredWidth(style_, !IconShapes(icon_).empty(), iconOnly_, width,
                                    caption.isEmpty(), dpi);
}

int CUiPushButton::GetPreferredHeight() const {
    return PushButtonPreferredHeight(style_, WindowDpi(this));
}

QSize CUiPushButton::sizeHint() const { return QSize(PreferredWidth(), GetPreferredHeight()); }

void CUiPushButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PushButtonPaintInput in;
    in.style = style_;
    in.icon = icon_;
    in.segmentPosition = segmentPosition_;
    in.background = background_;
    in.iconOnly = iconOnly_;
    in.state.pressed = isDown();
    in.state.disabled = !isEnabled();
    // Hover is masked while disabled because the text link's underline reads this flag directly.
    in.state.hot = Hot() && isEnabled();
    in.state.selected = active_;
    in.focused = ShowsFocusCue(*this);
    in.showMnemonics = ShowsMnemonics(*this);
    in.caption = text();
    if (!descriptionKey_.empty()) in.description = UiText(descriptionKey_);
    in.dpi = WindowDpi(this);
    PaintPushButton(painter, rect(), in, CurrentUiPalette());
}

void CUiPushButton::keyPressEvent(QKeyEvent* event) {
    if (ClickOnEnter(*this, event)) return;
    QPushButton::keyPressEvent(event);
}

bool CUiPushButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Without a key the standard handling applies, including any text set through setToolTip.
        if (tooltipKey_.empty()) return QPushButton::event(event);
        tooltipText_ = CurrentTooltipText();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tooltipText_, this);
        // Reports the event as handled, so the base class does not process the tooltip request as
        // well.
        return true;
    }
    return OwnButtonHoverFocus::event(event);
}

}  // namespace ui
