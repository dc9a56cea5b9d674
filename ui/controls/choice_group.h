#pragma once

// A set of mutually exclusive options shown as large clickable items. The group never tells the
// page of a choice itself: it drives an ordinary control of the page (its source), which then
// sends its usual signal once. Programmatic changes of the group leave the source alone.

#include <QColor>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/drawn_button.h"
#include "ui/texts/ui_text_binder.h"

namespace ui {

class CUiChoiceGroup;

// One item of a group; it paints itself by asking its group.
class CUiChoiceButton : public CUiDrawnButton {
    Q_OBJECT

public:
    CUiChoiceButton(CUiChoiceGroup* group, int itemIndex);

    int ItemIndex() const { return itemIndex_; }
    CUiChoiceGroup* Group() const { return group_; }
    QColor SecondColour() const { return secondColour_; }
    void SetSecondColour(const QColor& colour) { secondColour_ = colour; }

protected:
    void PaintButton(QPainter& painter, const QRect& rect) override;
    // The group decides the check state; a click alone does not toggle it.
    void nextCheckState() override {}
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnClicked();

    CUiChoiceGroup* group_;
    int itemIndex_;
    QColor secondColour_{0, 0, 0};
    // Set only while the user's own release of the mouse, Space or a mnemonic is handled: a click
    // made by code is not a choice.
    bool userAction_ = false;
};

class CUiChoiceGroup : public QWidget {
    Q_OBJECT

public:
    CUiChoiceGroup(QWidget* parent, int id, std::string_view captionKey);
    ~CUiChoiceGroup() override;

    // Adds an item with child id 1000 + n and returns n.
    int AddItem(std::string_view captionKey, std::string_view descriptionKey, int icon);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    CUiChoiceButton* Item(int index) const;
    int ItemIcon(int index) const;
    // The description line of an item: the text of its key, else its fixed text.
    QString ItemSubText(int index) const;
    void SetItemSubText(int index, const QString& text);

    int SelectedIndex() const { return selectedIndex_; }

    // Shows `index` as selected (-1 for none; out-of-range gives -1). The tab stop sits on the
    // selected item, or the first one. The source hears nothing.
    void SetSelection(int index);
    // A choice of the user: a new selection is written to the source, which tells the page once.
    void SelectByUser(int index);
    void EnableItems(bool enable);

    void SetBackgroundColor(const QColor& colour);
    QColor BackgroundColor() const { return background_; }

    UiTextBinder& Binder() { return binder_; }
    const std::string& CaptionKey() const { return captionKey_; }

    // Shows the source's value.
    virtual void SyncFromSource() = 0;
    // Places the items in the client area; returns the height used.
    virtual int LayoutItems() = 0;
    // The height LayoutItems uses for the current items; 0 without items.
    virtual int GetPreferredHeight() const = 0;
    virtual void DrawItem(QPainter& painter, const QRect& rect, int index,
                          CUiChoiceButton& button) = 0;
    // Writes the user's choice to the source, which notifies the page.
    virtual void CommitSelection(int index) = 0;

    // The item after (step 1) or before (step -1) `index` that can take the focus, wrapping.
    int NeighbourItem(int index, int step) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct ChoiceItem {
        CUiChoiceButton* button;
        std::string descriptionKey;
        QString subText;
        int icon;
    };

    std::vector<ChoiceItem> items_;
    UiTextBinder binder_;
    std::string captionKey_;
    int selectedIndex_ = -1;
    QColor background_{255, 255, 255};
};

}  // namespace ui
