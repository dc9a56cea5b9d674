/*
 * Shows one model of message files through two stacked views, with an empty-state card laid over
 * them. The tree view is the report; a single list view serves the three other modes by changing
 * its settings. Both use the tree view's selection model, so the selection survives a change of
 * view and is read and set in one place. The model's emptyChanged signal switches the card and the
 * header, then goes on to the owner. No Qt layout is involved: resizeEvent places the stack and
 * the card, and the report viewport's own resize sets the column widths.
 */
#include "shell/gui/message_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTreeView>

#include <algorithm>

#include "shell/gui/message_list_delegate.h"
#include "shell/gui/message_list_empty_state.h"
#include "shell/gui/message_list_header.h"
#include "shell/gui/message_list_layout.h"
#include "shell/gui/message_list_model.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/ui_icons.h"

namespace shell {

namespace {

constexpr int kEnvelopeIcon = 25;

QPixmap EnvelopePixmap(int side, const QColor& colour) {
    QPixmap pixmap(side, side);
    // A new QPixmap has undefined contents, so it is cleared before the icon is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ui::DrawUiIcon(painter, kEnvelopeIcon, QPoint(0, 0), side, colour);
    return pixmap;
}

// The one picture the icon and list views show for every message.
QIcon EnvelopeIcon() {
    const QColor accent = ui::CurrentUiPalette().Accent;
    QIcon icon;
    icon.addPixmap(EnvelopePixmap(16, accent));
    icon.addPixmap(EnvelopePixmap(32, accent));
    return icon;
}

}  // namespace

// The members are built in the order of their declaration, which matters here: both views take
// stack_ as their parent and header_ takes report_.
MessageList::MessageList(QWidget* parent)
    : QWidget(parent),
      model_(new MessageListModel(this)),
      stack_(new QStackedWidget(this)),
      report_(new QTreeView(stack_)),
      header_(new MessageListHeader(report_)),
      icons_(new QListView(stack_)),
      empty_(new MessageListEmptyState(this)) {
    model_->SetDecoration(EnvelopeIcon());

    report_->setHeader(header_);
    report_->setModel(model_);
    report_->setItemDelegate(new MessageRowDelegate(*model_, report_));
    report_->setRootIsDecorated(false);
    report_->setItemsExpandable(false);
    // Lets the tree view take one row's height for all of them. It holds because
    // MessageRowDelegate gives the same height for every row at a given DPI.
    report_->setUniformRowHeights(true);
    report_->setAllColumnsShowFocus(true);
    report_->setSelectionBehavior(QAbstractItemView::SelectRows);
    report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    report_->setSortingEnabled(false);
    report_->setFrameShape(QFrame::NoFrame);
    report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->setStretchLastSection(false);
    // The user can't resize the columns; UpdateColumnWidths alone sets their widths.
    header_->setSectionResizeMode(QHeaderView::Fixed);
    // Shows the date as the second column from the left. Only the visual order changes: the model
    // and the delegate go on using the logical column numbers.
    header_->moveSection(header_->visualIndex(MessageListModel::kDateColumn), 1);
    // The columns share the viewport's width, which can differ from this widget's, for example
    // when a vertical scroll bar appears. That is why its resize is watched, not only our own.
    report_->viewport()->installEventFilter(this);

    icons_->setModel(model_);
    // Must come after both setModel calls: setModel gives a view a new selection model, and a
    // shared one has to belong to the same model as the view.
    icons_->setSelectionModel(report_->selectionModel());
    icons_->setModelColumn(MessageListModel::kMessageColumn);
    // Whole rows, as the report view selects them: the selection is read by rows.
    icons_->setSelectionBehavior(QAbstractItemView::SelectRows);
    icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons_->setFrameShape(QFrame::NoFrame);

    stack_->addWidget(report_);
    stack_->addWidget(icons_);
    SetViewMode(MessageListView::Report);

    connect(model_, &MessageListModel::emptyChanged, this, [this](bool empty) {
        ShowEmptyState(empty);
        emit emptyChanged(empty);
    });
    connect(model_, &MessageListModel::layoutOfRowsChanged, this, [this] {
        report_->viewport()->update();
        icons_->viewport()->update();
    });
    // One connection serves both views, as they share this selection model.
    connect(report_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MessageList::selectionChanged);
    connect(empty_, &MessageListEmptyState::addFilesRequested, this,
            &MessageList::addFilesRequested);
    connect(empty_, &MessageListEmptyState::addFolderRequested, this,
            &MessageList::addFolderRequested);
    // The model signals only changes, so the state at the start is set by hand.
    ShowEmptyState(true);
}

// The child objects are deleted later, by the QWidget base, so the worker is stopped while the
// model and the views still exist.
MessageList::~MessageList() { model_->StopSummaryWorker(); }

// Icon, SmallIcon and List reuse icons_, so each case sets every property that another one
// changes. A setting left out would carry over from the mode before, such as the 125 by 120 grid
// of Icon into List.
void MessageList::SetViewMode(MessageListView view) {
    view_ = view;
    switch (view) {
        case MessageListView::Report:
            stack_->setCurrentWidget(report_);
            return;
        case MessageListView::Icon:
            icons_->setViewMode(QListView::IconMode);
            icons_->setIconSize(QSize(32, 32));
            icons_->setGridSize(QSize(125, 120));
            icons_->setUniformItemSizes(true);
            icons_->setFlow(QListView::LeftToRight);
            icons_->setWrapping(true);
            break;
        case MessageListView::SmallIcon:
            icons_->setViewMode(QListView::ListMode);
            icons_->setIconSize(QSize(16, 16));
            // An empty size turns the grid off, so the items are placed by their own sizes.
            icons_->setGridSize(QSize());
            icons_->setUniformItemSizes(false);  // each name as long as it is
            icons_->setFlow(QListView::LeftToRight);
            icons_->setWrapping(true);
            break;
        case MessageListView::List:
            icons_->setViewMode(QListView::ListMode);
            icons_->setIconSize(QSize(16, 16));
            icons_->setGridSize(QSize());
            icons_->setUniformItemSizes(false);
            icons_->setFlow(QListView::TopToBottom);
            icons_->setWrapping(true);
            break;
    }
    icons_->setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about by default; Static keeps them in their places. Set
    // after setViewMode, which adjusts such properties.
    icons_->setMovement(QListView::Static);
    stack_->setCurrentWidget(icons_);
}

QWidget* MessageList::CurrentView() const { return stack_->currentWidget(); }

void MessageList::AddMessageFiles(const std::vector<std::filesystem::path>& paths) {
    const bool wasEmpty = model_->IsEmpty();
    model_->AddMessageFiles(paths);
    // Both checks are needed: a list that already had rows keeps its selection and focus, and a
    // call that added nothing has no row 0 to select.
    if (wasEmpty && !model_->IsEmpty()) {
        CurrentView()->setFocus();
        const QModelIndex first = model_->index(0, 0);
        report_->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void MessageList::RemoveFiles(const std::vector<int>& rows) { model_->RemoveFiles(rows); }

void MessageList::RemoveAllFiles() { model_->RemoveAllFiles(); }

std::filesystem::path MessageList::PathAt(int index) const { return model_->PathAt(index); }

std::vector<int> MessageList::SelectedRows() const {
    std::vector<int> rows;
    // selectedRows gives one index per selected row, but in no promised order, hence the sort
    // below. FirstSelectedPath relies on it to get the topmost row.
    for (const QModelIndex& index : report_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool MessageList::HasSelection() const { return report_->selectionModel()->hasSelection(); }

void MessageList::SelectRowAndFocus(int row) {
    const int count = model_->rowCount();
    if (count == 0) return;
    // In a list of 3 rows, row 5 becomes 2 and -1 becomes 0. The check for an empty list must come
    // first, because clamp needs an upper bound not below the lower one.
    const QModelIndex index = model_->index(std::clamp(row, 0, count - 1), 0);
    report_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    CurrentView()->setFocus(Qt::OtherFocusReason);
}

std::filesystem::path MessageList::FirstSelectedPath() const {
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? std::filesystem::path() : model_->PathAt(rows.front());
}

void MessageList::RefreshTexts() {
    // Makes the header views ask for their titles again; the rows themselves are untouched.
    emit model_->headerDataChanged(Qt::Horizontal, 0, MessageListModel::kColumnCount - 1);
    empty_->RefreshTexts();
    update();
}

void MessageList::SetAddEnabled(bool addFiles, bool addFolder) {
    empty_->SetAddEnabled(addFiles, addFolder);
}

void MessageList::ShowEmptyState(bool empty) {
    header_->setVisible(!empty);
    empty_->setVisible(empty);
    if (empty) empty_->raise();
}

void MessageList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card covers the same area as the stack, so it hides the views while it is visible.
    stack_->setGeometry(rect());
    empty_->setGeometry(rect());
}

bool MessageList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == report_->viewport() && event->type() == QEvent::Resize) UpdateColumnWidths();
    // The event is only observed: the base filter returns false, and the viewport still handles
    // its resize.
    return QWidget::eventFilter(watched, event);
}

void MessageList::UpdateColumnWidths() {
    const MessageColumnWidths widths =
        MessageColumnWidthsFor(report_->viewport()->width(), ui::WindowDpi(this));
    auto set = [this](int column, int width) {
        // Sections that already have the right width are left alone, which saves needless resize
        // signals and repaints.
        if (header_->sectionSize(column) != width) header_->resizeSection(column, width);
    };
    set(MessageListModel::kMessageColumn, widths.message);
    set(MessageListModel::kSizeColumn, widths.size);
    set(MessageListModel::kDateColumn, widths.date);
}

}  // namespace shell
