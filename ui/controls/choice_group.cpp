/*
 * Turns mouse, Space, mnemonic and arrow input on the items into one selection held by the group.
 * User input ends in SelectByUser, which updates the items through SetSelection and then calls
 * CommitSelection if the index is new. A click made by code goes to SyncFromSource instead, so it
 * cannot commit anything. Item indexes, positions in items_ and child ids run in step, as items
 * are only ever appended.
 */
#include "ui/controls/choice_group.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/texts/ui_text.h"
#include "ui/texts/widget_text.h"

namespace ui {

CUiChoiceButton::CUiChoiceButton(CUiChoiceGroup* group, int itemIndex)
    : CUiDrawnButton(group), group_(group), itemIndex_(itemIndex) {
    setCheckable(true);
    // SetSelection alone decides which item is checked; Qt's own exclusivity among siblings would
    // interfere, for instance when no item is to be checked.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, &CUiChoiceButton::OnClicked);
}

void CUiChoiceButton::PaintButton(QPainter& painter, const QRect& rect) {
    if (group_) group_->DrawItem(painter, rect, itemIndex_, *this);
}

void CUiChoiceButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base class emits clicked from within this call, so the flag is still set when OnClicked
    // reads it.
    userAction_ = true;
    CUiDrawnButton::mouseReleaseEvent(event);
    userAction_ = false;
}

void CUiChoiceButton::keyReleaseEvent(QKeyEvent* event) {
    userAction_ = event->key() == Qt::Key_Space;
    CUiDrawnButton::keyReleaseEvent(event);
    userAction_ = false;
}

bool CUiChoiceButton::event(QEvent* event) {
    // The base class would answer with an animated click, whose signal comes later, when
    // userAction_ is false, and would be taken for a click made by code.
    if (event->type() != QEvent::Shortcut) return CUiDrawnButton::event(event);
    // The mnemonic: focus and choose at once.
    setFocus(Qt::ShortcutFocusReason);
    if (group_) group_->SelectByUser(itemIndex_);
    return true;
}

void CUiChoiceButton::keyPressEvent(QKeyEvent* event) {
    SetKeyboardCuesShown(true);
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        default:
            CUiDrawnButton::keyPressEvent(event);
            return;
    }
    event->accept();
    if (!group_) return;
    // Focus moves before the selection is committed. TabFocusReason makes the target's
    // focusInEvent keep the cues on.
    const int next = group_->NeighbourItem(itemIndex_, step);
    if (next < 0) return;
    group_->Item(next)->setFocus(Qt::TabFocusReason);
    group_->SelectByUser(next);
}

void CUiChoiceButton::OnClicked() {
    if (!group_) return;
    if (userAction_)
        group_->SelectByUser(itemIndex_);
    else
        group_->SyncFromSource();
}

CUiChoiceGroup::CUiChoiceGroup(QWidget* parent, int id, std::string_view captionKey)
    : QWidget(parent), captionKey_(captionKey) {
    SetControlId(this, id);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(10, 10);
    SetWidgetText(this, captionKey_.empty() ? QString() : UiText(captionKey_));
}

CUiChoiceGroup::~CUiChoiceGroup() {
    // The binder lets go of the buttons while they still exist. Left to QWidget's destructor, the
    // buttons would outlive items_ and binder_, which are destroyed before it runs.
    binder_.Clear();
    for (ChoiceItem& item : items_) delete item.button;
    items_.clear();
}

int CUiChoiceGroup::AddItem(std::string_view captionKey, std::string_view descriptionKey,
                            int icon) {
    const int n = ItemCount();
    auto* button = new CUiChoiceButton(this, n);
    SetControlId(button, 1000 + n);
    button->resize(10, 10);
    button->setFont(UiFontForDpi(0, WindowDpi(this)));
    button->SetBackgroundColor(background_);
    // Only the first item starts as a tab stop, which matches SetSelection(-1).
    button->setFocusPolicy(n == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    binder_.Bind(button, captionKey);
    items_.push_back({button, std::string(descriptionKey), QString(), icon});
    button->show();
    return n;
}

CUiChoiceButton* CUiChoiceGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? items_[index].button : nullptr;
}

int CUiChoiceGroup::ItemIcon(int index) const {
    return index >= 0 && index < ItemCount() ? items_[index].icon : 0;
}

QString CUiChoiceGroup::ItemSubText(int index) const {
    if (index < 0 || index >= ItemCount()) return {};
    const ChoiceItem& item = items_[index];
    // A description key takes precedence over the fixed text, which shows only for items added
    // with an empty key.
    return item.descriptionKey.empty() ? item.subText : UiText(item.descriptionKey);
}

void CUiChoiceGroup::SetItemSubText(int index, const QString& text) {
    if (index < 0 || index >= ItemCount()) return;
    items_[index].subText = text;
    items_[index].button->update();
}

// With three items, SetSelection(5) stores -1, unchecks all three and leaves the tab stop on item
// 0. CommitSelection is not called, so a SyncFromSource that ends here does not loop back.
void CUiChoiceGroup::SetSelection(int index) {
    if (index < -1 || index >= ItemCount()) index = -1;
    selectedIndex_ = index;
    const int tabStop = std::max(index, 0);
    for (int i = 0; i < ItemCount(); ++i) {
        CUiChoiceButton* button = items_[i].button;
        button->setChecked(i == index);
        button->setFocusPolicy(i == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        button->update();
    }
}

void CUiChoiceGroup::SelectByUser(int index) {
    if (index < 0 || index >= ItemCount()) return;
    // Choosing the current item again only restores the check marks and the tab stop; the source
    // is not written a second time.
    if (index == selectedIndex_) {
        SetSelection(index);
        return;
    }
    SetSelection(index);
    CommitSelection(index);
}

void CUiChoiceGroup::EnableItems(bool enable) {
    for (ChoiceItem& item : items_) {
        if (item.button->isEnabled() != enable) item.button->setEnabled(enable);
    }
}

void CUiChoiceGroup::SetBackgroundColor(const QColor& colour) {
    background_ = colour;
    for (ChoiceItem& item : items_) item.button->SetBackgroundColor(colour);
    update();
}

int CUiChoiceGroup::NeighbourItem(int index, int step) const {
    const int count = ItemCount();
    for (int tries = 1; tries < count; ++tries) {
        // C++ remainders keep the sign, hence the second + count: from item 0 of 3 with step -1,
        // -1 % 3 is -1, and adding 3 gives item 2. The start item itself is not tried, so a single
        // item, or one with no enabled neighbour, yields -1.
        const int i = ((index + step * tries) % count + count) % count;
        if (items_[i].button->isEnabled()) return i;
    }
    return -1;
}

void CUiChoiceGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const UiPalette palette = CurrentUiPalette();
    painter.fillRect(rect(), palette.HighContrast ? palette.Window : background_);
}

void CUiChoiceGroup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutItems();
}

// The group is no tab stop, but focus given to it by code is passed to the selected item, or the
// first. Keeping the reason lets the item decide about the cues.
void CUiChoiceGroup::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    CUiChoiceButton* button = Item(std::max(selectedIndex_, 0));
    if (button && button->isEnabled()) button->setFocus(event->reason());
}

}  // namespace ui
