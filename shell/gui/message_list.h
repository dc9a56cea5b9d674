#pragma once

// The main window's file list: the report view with its two-line cards, the icon, small-icon and
// list views of the same rows, and the empty-state card with its Add buttons. It keeps the paths
// of its rows (in its model) and reads their summaries on its own worker.

#include <QWidget>

#include <filesystem>
#include <vector>

class QListView;
class QStackedWidget;
class QTreeView;

namespace shell {

class MessageListEmptyState;
class MessageListHeader;
class MessageListModel;

// The list-view kinds of the view commands.
enum class MessageListView { Icon = 0, Report = 1, SmallIcon = 2, List = 3 };

class MessageList : public QWidget {
    Q_OBJECT

public:
    explicit MessageList(QWidget* parent = nullptr);
    // The model (and with it the worker) is stopped before any widget goes.
    ~MessageList() override;

    MessageListModel& model() const { return *model_; }

    void SetViewMode(MessageListView view);
    MessageListView viewMode() const { return view_; }

    // Appends rows, all in one insertion; the first row of the list takes the focus and
    // becomes selected.
    void AddMessageFiles(const std::vector<std::filesystem::path>& paths);
    void RemoveFiles(const std::vector<int>& rows);
    void RemoveAllFiles();
    std::filesystem::path PathAt(int index) const;
    std::filesystem::path FirstSelectedPath() const;
    // The selected rows in ascending order.
    std::vector<int> SelectedRows() const;
    // Whether any row is selected, without listing them.
    bool HasSelection() const;
    // Makes the row (the last one when it is past the end) the only selected and the current
    // one and gives the view the focus; does nothing in an empty list.
    void SelectRowAndFocus(int row);

    void RefreshTexts();
    void SetAddEnabled(bool addFiles, bool addFolder);

    QTreeView* reportView() const { return report_; }
    QListView* iconView() const { return icons_; }
    MessageListEmptyState* emptyState() const { return empty_; }

signals:
    void emptyChanged(bool empty);
    void addFilesRequested();
    void addFolderRequested();
    void selectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateColumnWidths();
    void ShowEmptyState(bool empty);
    QWidget* CurrentView() const;

    MessageListModel* model_;
    QStackedWidget* stack_;
    QTreeView* report_;
    MessageListHeader* header_;
    QListView* icons_;
    MessageListEmptyState* empty_;
    MessageListView view_ = MessageListView::Report;
};

}  // namespace shell
