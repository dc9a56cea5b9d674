#pragma once

// Stacked cards standing for the two states of a check box of the page: the card numbered
// `value` stands for "checked", the other one for "unchecked".

#include <QAbstractButton>
#include <QPointer>

#include "ui/controls/choice_group.h"

namespace ui {

class CUiRadioCard : public CUiChoiceGroup {
    Q_OBJECT

public:
    // A negative value is taken as 0.
    CUiRadioCard(QWidget* parent, int id, QAbstractButton* sourceButton, int value,
                 std::string_view captionKey);

    int Value() const { return value_; }

    void SyncFromSource() override;
    int LayoutItems() override;
    int GetPreferredHeight() const override;
    void DrawItem(QPainter& painter, const QRect& rect, int index,
                  CUiChoiceButton& button) override;
    void CommitSelection(int index) override;

    // The card a source state shows; -1 when the group has no such card.
    static int CardForCheck(bool checked, int value, int itemCount);

private:
    int CardHeight() const;

    QPointer<QAbstractButton> source_;
    int value_;
};

}  // namespace ui
