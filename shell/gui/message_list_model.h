#pragma once

// The rows of the message list: the full path of every listed file in the order added, the
// status of the last run, what the summary worker found out about each file, and the count and
// total size of the listed files, kept up as rows come and go. The view asks
// for a row's summary the first time it paints the row; the answer comes back on this object's
// thread, and answers of an emptied list are dropped.

#include <QAbstractTableModel>
#include <QIcon>
#include <QLocale>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/listed_file_tally.h"
#include "shell/message_list_rows.h"
#include "shell/message_list_summary_worker.h"

namespace shell {

enum class RowStatus { None, Ok, Failed };

// The text of the date column, in the locale's short date format (seconds left out).
QString DateText(const MessageFacts& facts, const QLocale& locale);
// The text of the size column, in the byte-size format of the title block's counter.
QString SizeText(const MessageFacts& facts);

class MessageListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kMessageColumn = 0, kSizeColumn = 1, kDateColumn = 2, kColumnCount = 3 };

    explicit MessageListModel(QObject* parent = nullptr,
                              SummaryWorker::Reader reader = ReadMessageFacts);
    // Stops the worker and waits for it first.
    ~MessageListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Appends rows for the paths, all in one insertion.
    void AddMessageFiles(const std::vector<std::filesystem::path>& paths);
    // Removes the rows (indexes in any order; repeated or out-of-range ones are ignored), each
    // run of neighbouring rows in one removal; the rows' summaries stay known. Many scattered
    // rows are taken out in one pass, so a large selection costs time in line with the list.
    void RemoveFiles(std::vector<int> rows);
    void RemoveAllFiles();

    // The full path of a row; empty outside the list.
    std::filesystem::path PathAt(int index) const;
    const std::vector<std::filesystem::path>& Paths() const { return paths_; }

    // The status of the first row with exactly this path.
    void SetRowStatus(const std::filesystem::path& path, RowStatus status, QString text);
    RowStatus StatusAt(int index) const;
    QString StatusTextAt(int index) const;

    // The summary of a row, asked of the worker the first time.
    const MailRow& RowFor(int index);

    // The picture the icon and list views show beside each file name.
    void SetDecoration(const QIcon& icon) { decoration_ = icon; }

    // The locale of the date and size texts; the system's unless set.
    void SetLocale(const QLocale& locale) { locale_ = locale; }

    // Stops the worker and waits for it (also done by the destructor).
    void StopSummaryWorker();

    bool IsEmpty() const { return paths_.empty(); }
    // How many files are listed and their bytes, each row's file counted as its size was when
    // the row was added.
    const ListedFileTally& Tally() const { return tally_; }

signals:
    // The list has just become empty (true) or non-empty (false); once per change.
    void emptyChanged(bool empty);
    // A summary arrived for a row whose index moved, so the whole view is to be repainted.
    void layoutOfRowsChanged();

private:
    struct Entry {
        RowStatus status = RowStatus::None;
        QString statusText;
    };
    void TakeResult(const SummaryResult& result);
    void ScheduleEmptyUpdate();
    void UpdateEmptyState();

    std::vector<std::filesystem::path> paths_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, MailRow> rows_;  // by the path's exact bytes
    ListedFileTally tally_;
    QLocale locale_ = QLocale::system();
    QIcon decoration_;
    bool wasEmpty_ = true;
    bool emptyRefreshPending_ = false;
    std::unique_ptr<SummaryWorker> worker_;
};

}  // namespace shell
