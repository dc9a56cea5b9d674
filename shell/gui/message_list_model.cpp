#include "shell/gui/message_list_model.h"

#include <QDateTime>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "app/gui/qt_text.h"
#include "platform/thread_handoff.h"
#include "shell/main_window_texts.h"
#include "ui/texts/ui_text.h"

namespace shell {

namespace {

// The locale's short format for dates and times, without seconds.
QString ShortDateTimeFormat(const QLocale& locale) {
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    format.remove(seconds);
    return format;
}

}  // namespace

QString DateText(const MessageFacts& facts, const QLocale& locale) {
    if (!facts.hasDate) return {};
    const QDate date(facts.year, facts.month, facts.day);
    if (!date.isValid()) return {};
    QTime time(facts.hour, facts.minute);
    if (!time.isValid()) return locale.toString(date, QLocale::ShortFormat);
    return locale.toString(QDateTime(date, time), ShortDateTimeFormat(locale));
}

QString SizeText(const MessageFacts& facts) {
    if (!facts.hasSize) return {};
    return app::ToQString(ByteSizeText(facts.size));
}

MessageListModel::MessageListModel(QObject* parent, SummaryWorker::Reader reader)
    : QAbstractTableModel(parent) {
    // The sink runs on the worker thread: the result travels as a queued call to this object,
    // which Qt drops when the object is gone.
    worker_ = std::make_unique<SummaryWorker>(
        [this](SummaryResult result) {
            platform::PostHandOff([this, result = std::move(result)] { TakeResult(result); },
                                  [this](auto queued) {
                                      QMetaObject::invokeMethod(this, std::move(queued),
                                                                Qt::QueuedConnection);
                                  });
        },
        std::move(reader));
    connect(this, &QAbstractItemModel::rowsInserted, this, &MessageListModel::ScheduleEmptyUpdate);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MessageListModel::ScheduleEmptyUpdate);
    connect(this, &QAbstractItemModel::modelReset, this, &MessageListModel::ScheduleEmptyUpdate);
}

MessageListModel::~MessageListModel() { StopSummaryWorker(); }

void MessageListModel::StopSummaryWorker() { worker_->Stop(); }

int MessageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(paths_.size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int row = index.row();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case kMessageColumn:
                return app::ToQString(DisplayNameOf(paths_[row]));
            case kDateColumn:
                return entries_[row].statusText;
            default:
                return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == kMessageColumn) return decoration_;
    if (role == Qt::ToolTipRole && index.column() == kMessageColumn) {
        return QString::fromStdString(paths_[row].string());
    }
    return {};
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kMessageColumn:
            return ui::UiText("SHELL_COL_MESSAGE");
        case kSizeColumn:
            return ui::UiText("SIZE");
        case kDateColumn:
            return ui::UiText("DATE");
        default:
            return {};
    }
}

void MessageListModel::AddMessageFiles(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(paths.size()) - 1);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    entries_.resize(paths_.size());
    for (const std::filesystem::path& path : paths) tally_.Add(path.native());
    endInsertRows();
}

void MessageListModel::RemoveFiles(std::vector<int> rows) {
    std::erase_if(rows, [this](int row) { return row < 0 || row >= rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return;
    for (int row : rows) tally_.Remove(paths_[row].native());

    // Runs of neighbouring rows, first and last index each.
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row) {
            runs.back().second = row;
        } else {
            runs.emplace_back(row, row);
        }
    }
    // A few runs go one removal each, from the last, so that the views keep their place; past
    // that, each removal would move the rest of the list again, and one pass does it all.
    constexpr size_t kRunsRemovedOneByOne = 8;
    if (runs.size() <= kRunsRemovedOneByOne) {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            beginRemoveRows({}, run->first, run->second);
            paths_.erase(paths_.begin() + run->first, paths_.begin() + run->second + 1);
            entries_.erase(entries_.begin() + run->first, entries_.begin() + run->second + 1);
            endRemoveRows();
        }
        return;
    }
    beginResetModel();
    size_t kept = 0;
    size_t next = 0;
    for (size_t row = 0; row < paths_.size(); ++row) {
        if (next < rows.size() && static_cast<size_t>(rows[next]) == row) {
            ++next;
            continue;
        }
        if (kept != row) {
            paths_[kept] = std::move(paths_[row]);
            entries_[kept] = std::move(entries_[row]);
        }
        ++kept;
    }
    paths_.resize(kept);
    entries_.resize(kept);
    endResetModel();
}

void MessageListModel::RemoveAllFiles() {
    worker_->Clear();
    beginResetModel();
    paths_.clear();
    entries_.clear();
    rows_.clear();
    tally_.Clear();
    endResetModel();
}

std::filesystem::path MessageListModel::PathAt(int index) const {
    if (index < 0 || index >= rowCount()) return {};
    return paths_[index];
}

void MessageListModel::SetRowStatus(const std::filesystem::path& path, RowStatus status,
                                    QString text) {
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] != path) continue;
        entries_[i].status = status;
        entries_[i].statusText = std::move(text);
        const int row = static_cast<int>(i);
        emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
        return;
    }
}

RowStatus MessageListModel::StatusAt(int index) const {
    if (index < 0 || index >= rowCount()) return RowStatus::None;
    return entries_[index].status;
}

QString MessageListModel::StatusTextAt(int index) const {
    if (index < 0 || index >= rowCount()) return {};
    return entries_[index].statusText;
}

const MailRow& MessageListModel::RowFor(int index) {
    static const MailRow kNone;
    if (index < 0 || index >= rowCount()) return kNone;
    const std::filesystem::path& path = paths_[index];
    auto [it, added] = rows_.try_emplace(path.native());
    if (added || (!it->second.pending && !it->second.loaded)) {
        it->second.pending = true;
        worker_->Request(path, index);
    }
    return it->second;
}

void MessageListModel::TakeResult(const SummaryResult& result) {
    if (!worker_->IsCurrent(result.generation)) return;
    auto it = rows_.find(result.path.native());
    if (it == rows_.end()) return;
    MailRow& row = it->second;
    row.pending = false;
    row.loaded = true;
    row.parsed = result.facts.parsed;
    row.subject = result.facts.subject;
    row.sender = result.facts.sender;
    row.dateText = app::ToU16String(DateText(result.facts, locale_));
    row.sizeText = app::ToU16String(SizeText(result.facts));
    if (result.item >= 0 && result.item < rowCount() && paths_[result.item] == result.path) {
        emit dataChanged(index(result.item, 0), index(result.item, kColumnCount - 1));
    } else {
        emit layoutOfRowsChanged();
    }
}

void MessageListModel::ScheduleEmptyUpdate() {
    if (emptyRefreshPending_) return;
    emptyRefreshPending_ = true;
    QTimer::singleShot(0, this, &MessageListModel::UpdateEmptyState);
}

void MessageListModel::UpdateEmptyState() {
    emptyRefreshPending_ = false;
    const bool empty = IsEmpty();
    if (empty == wasEmpty_) return;
    wasEmpty_ = empty;
    emit emptyChanged(empty);
}

}  // namespace shell
