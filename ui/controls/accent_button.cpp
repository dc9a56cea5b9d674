/*
 * Paints a push button by hand: the button's state goes through ResolveAccentButtonColours, and
 * paintEvent draws the fill, frame, caption and focus rectangle from the result. Hover tracking
 * and focus cues come from OwnButtonHoverFocus, and a key press is offered to ClickOnEnter before
 * QPushButton. Measuring and painting choose the font from primary_ in the same way, so the two
 * have to change together or the caption no longer fits.
 */
#include "ui/controls/accent_button.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/controls/button_input.h"
#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/own_control_measures.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/texts/ui_text.h"
#include "ui/texts/ui_text_binder.h"

namespace ui {

// Disabled wins over pressed, and pressed over hot: a primary button both pressed and hot gets
// kAccentPressed. The neutral form ignores hot.
AccentButtonColours ResolveAccentButtonColours(bool primary, bool pressed, bool hot,
                                               bool disabled) {
    if (primary) {
        const QColor fill = disabled  ? kAccentDisabled
                            : pressed ? kAccentPressed
                            : hot     ? kAccentHot
                                      : QColor(44, 107, 171);
        return {fill, disabled ? kAccentDisabled : kAccentPressed, QColor(255, 255, 255)};
    }
    return {pressed && !disabled ? QColor(239, 239, 239) : QColor(251, 251, 251), kNeutralBorder,
            disabled ? QColor(138, 138, 138) : QColor(26, 26, 26)};
}

CUiAccentButton::CUiAccentButton(QWidget* parent, int id, std::string_view captionKey,
                                 UiTextBinder* binder, bool primary)
    : OwnButtonHoverFocus(parent), primary_(primary) {
    SetControlId(this, id);
    // Qt no longer clears the background, so paintEvent has to cover the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setFont(DefaultUiFont(0));
    if (binder)
        binder->Bind(this, captionKey);
    else if (!captionKey.empty())
        setText(UiText(captionKey));
}

int CUiAccentButton::PreferredWidth() const {
    return AccentButtonPreferredWidth(
        MeasureTextWidth(text(), DefaultUiFont(primary_ ? 1 : 0), Qt::TextShowMnemonic),
        WindowDpi(this));
}

QSize CUiAccentButton::sizeHint() const {
    return QSize(PreferredWidth(), ControlHeightForDpi(WindowDpi(this)));
}

void CUiAccentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const AccentButtonColours colours =
        ResolveAccentButtonColours(primary_, isDown(), Hot() && isEnabled(), !isEnabled());
    FillRectFramed(painter, rect(), colours.fill, colours.frame);
    const QFont font = DefaultUiFont(primary_ ? 1 : 0);
    painter.setFont(font);
    painter.setPen(colours.text);
    // Both flags drop the ampersand from the drawn caption and differ only in the underline. The
    // eliding below uses TextShowMnemonic so that the ampersand takes up no width there either.
    const int flags = Qt::AlignCenter | Qt::TextSingleLine |
                      (ShowsMnemonics(*this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    painter.drawText(
        rect(), flags,
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, width(), Qt::TextShowMnemonic));
    if (ShowsFocusCue(*this)) DrawPlainFocusRect(painter, rect().adjusted(3, 3, -3, -3));
}

void CUiAccentButton::keyPressEvent(QKeyEvent* event) {
    if (ClickOnEnter(*this, event)) return;
    QPushButton::keyPressEvent(event);
}

}  // namespace ui
