// The message list's rows without a window: many rows, the empty-state signal, summaries that
// arrive after a Clear, a shutdown during a read, and the date and size texts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "shell/gui/message_list_model.h"
#include "shell/main_window_texts.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using shell::MessageFacts;
using shell::MessageListModel;

MessageFacts FactsFor(const fs::path& path) {
    MessageFacts facts;
    facts.parsed = true;
    facts.subject = u"Subject of " + path.filename().u16string();
    facts.sender = u"Ann";
    facts.hasSize = true;
    facts.size = 2048;
    return facts;
}

// A reader held shut until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int started = 0;

    // Runs on the worker thread. It reports its start before it blocks, and the wait releases the
    // mutex, so WaitStarted and Open can both get in. The gate stays open once opened, so later
    // reads pass straight through.
    MessageFacts Read(const fs::path& path) {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        return FactsFor(path);
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Returns once a read is in progress. The count is checked under the lock, so a read that
    // began before this call is not missed.
    void WaitStarted() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return started > 0; });
    }
};

TEST(MessageListModel, TenThousandRowsAllGetTheirSummary) {
    MessageListModel model(nullptr, FactsFor);
    QSignalSpy emptySpy(&model, &MessageListModel::emptyChanged);
    constexpr int kRows = 10000;
    // One call for each row, so the model sees 10000 separate additions and has to merge their
    // empty-state signals itself.
    for (int i = 0; i < kRows; ++i) model.AddMessageFiles({"/mail/m" + std::to_string(i) + ".eml"});
    ASSERT_EQ(model.rowCount(), kRows);
    QCoreApplication::processEvents();
    ASSERT_EQ(emptySpy.count(), 1);  // one update for the whole burst
    EXPECT_FALSE(emptySpy.at(0).at(0).toBool());

    // This loop requests all the summaries. It runs no events, so no result can be delivered yet
    // and the rows must still be pending.
    for (int i = 0; i < kRows; ++i) EXPECT_TRUE(model.RowFor(i).pending);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.RowFor(0).loaded; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Stops at the first row without a summary; qWaitFor runs the event loop between
            // tries, which lets more results in.
            for (int i = 0; i < kRows; ++i)
                if (!model.RowFor(i).loaded) return false;
            return true;
        },
        20000));
    EXPECT_EQ(model.RowFor(1234).subject, u"Subject of m1234.eml");
    EXPECT_EQ(model.PathAt(kRows - 1), fs::path("/mail/m9999.eml"));
    // One past the end and -1 both give an empty path instead of failing.
    EXPECT_EQ(model.PathAt(kRows), fs::path());
    EXPECT_EQ(model.PathAt(-1), fs::path());
    // The display text is the file name even though the subject is loaded by now.
    EXPECT_EQ(model.data(model.index(5, MessageListModel::kMessageColumn), Qt::DisplayRole),
              QStringLiteral("m5.eml"));

    model.RemoveAllFiles();
    QCoreApplication::processEvents();
    ASSERT_EQ(emptySpy.count(), 2);
    EXPECT_TRUE(emptySpy.at(1).at(0).toBool());
}

TEST(MessageListModel, SummariesArrivingAfterAClearAreDropped) {
    // Shared, because the reader's copy is used on the worker thread and must keep the gate alive
    // for as long as a read may run.
    auto gate = std::make_shared<Gate>();
    MessageListModel model(nullptr, [gate](const fs::path& p) { return gate->Read(p); });
    model.AddMessageFiles({"/mail/a.eml"});
    // Called only for its side effect of requesting the summary; without it WaitStarted would
    // block for good.
    model.RowFor(0);
    gate->WaitStarted();
    model.RemoveAllFiles();
    // With the same path back in row 0, comparing paths alone would accept the old result.
    model.AddMessageFiles({"/mail/a.eml"});  // the same path again, in the new generation

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&model, &MessageListModel::layoutOfRowsChanged);
    // The worker is still inside Read here, so the gate has to open before the worker is stopped.
    // The events processed afterwards give a late result its chance to do harm.
    gate->Open();
    model.StopSummaryWorker();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    // The new row has not been asked for yet, so nothing of the old read shows in it.
    EXPECT_FALSE(model.RowFor(0).loaded);
}

TEST(MessageListModel, ResultForAMovedRowRepaintsEverything) {
    auto gate = std::make_shared<Gate>();
    MessageListModel model(nullptr, [gate](const fs::path& p) { return gate->Read(p); });
    model.AddMessageFiles({"/mail/a.eml"});
    model.AddMessageFiles({"/mail/b.eml"});
    model.RowFor(1);
    // The read for b must be under way before the removal, so that its result was requested for
    // row 1 and arrives when b is in row 0.
    gate->WaitStarted();
    model.RemoveFiles({0});  // b moves to row 0
    QSignalSpy moved(&model, &MessageListModel::layoutOfRowsChanged);
    gate->Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.RowFor(0).loaded; }, 5000));
    // A repaint of the old row alone would miss b, so the model announces one change for all rows.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(model.RowFor(0).subject, u"Subject of b.eml");
}

TEST(MessageListModel, ShutdownDuringAReadDeliversNothing) {
    auto gate = std::make_shared<Gate>();
    // Declared outside the block because it has to outlive the model and is joined only after the
    // destructor returns.
    std::thread opener;
    {
        MessageListModel model(nullptr, [gate](const fs::path& p) { return gate->Read(p); });
        model.AddMessageFiles({"/mail/a.eml"});
        model.RowFor(0);
        gate->WaitStarted();
        // The destructor blocks this thread while the read is held, so another thread has to open
        // the gate. The pause makes it likely that destruction has begun by then.
        opener = std::thread([gate] {
            std::this_thread::sleep_for(50ms);
            gate->Open();
        });
    }  // the destructor waits for the read in hand
    opener.join();
    QCoreApplication::processEvents();  // nothing queued may reach the destroyed model
    // There is nothing left to compare: getting here without a crash or a hang is the result.
    SUCCEED();
}

TEST(MessageListModel, StatusGoesToTheFirstRowWithExactlyThatPath) {
    MessageListModel model(nullptr, FactsFor);
    model.AddMessageFiles({"/mail/A.eml"});
    model.AddMessageFiles({"/mail/a.eml"});
    model.AddMessageFiles({"/mail/a.eml"});
    // Row 0 differs in case and does not match. Rows 1 and 2 hold the same path, and only the
    // first of them takes the status.
    model.SetRowStatus("/mail/a.eml", shell::RowStatus::Ok, QStringLiteral("OK"));
    EXPECT_EQ(model.StatusAt(0), shell::RowStatus::None);
    EXPECT_EQ(model.StatusAt(1), shell::RowStatus::Ok);
    EXPECT_EQ(model.StatusTextAt(1), QStringLiteral("OK"));
    EXPECT_EQ(model.StatusAt(2), shell::RowStatus::None);
}

// Removed rows leave the others in order with their statuses; neighbouring rows go in one
// removal, and many scattered ones in a single pass over the list.
TEST(MessageListModel, RemovesRowsByRunsOrInOnePass) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        // Read only for the reset case; for the others the expected rows are worked out from the
        // removed ones.
        std::vector<int> left;
        int removals;  // rowsRemoved signals; -1: one reset instead
    };
    std::vector<int> everyOther;
    std::vector<int> odd;
    // Deals the 40 rows into 20 even and 20 odd ones. Removing the even ones leaves no two removed
    // rows adjacent, which makes twenty runs.
    for (int row = 0; row < 40; ++row) (row % 2 == 0 ? everyOther : odd).push_back(row);
    const std::vector<Case> cases = {
        {"nothing", {}, {}, 0},
        {"out of range only", {-1, 40}, {}, 0},
        {"one row", {5}, {}, 1},
        {"a run, given backwards and twice", {12, 11, 10, 11}, {}, 1},
        {"three runs", {0, 1, 7, 38, 39}, {}, 3},
        {"twenty runs", everyOther, odd, -1},
    };
    for (const Case& c : cases) {
        MessageListModel model(nullptr, FactsFor);
        std::vector<fs::path> paths;
        for (int row = 0; row < 40; ++row) paths.push_back("/mail/" + std::to_string(row) + ".eml");
        model.AddMessageFiles(paths);
        // The last row carries a status, so any removal before it shows whether statuses move
        // along with their rows.
        model.SetRowStatus("/mail/39.eml", shell::RowStatus::Failed, QStringLiteral("failed"));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.RemoveFiles(c.removed);

        std::vector<int> expected = c.left;
        if (c.removals >= 0) {
            for (int row = 0; row < 40; ++row) {
                // Membership is all that counts here, so duplicates, order and out-of-range rows
                // in the request make no difference. For {12, 11, 10, 11} rows 10 to 12 go, as one
                // run.
                const bool gone =
                    std::find(c.removed.begin(), c.removed.end(), row) != c.removed.end();
                if (!gone) expected.push_back(row);
            }
        }
        std::vector<fs::path> expectedPaths;
        for (int row : expected) expectedPaths.push_back("/mail/" + std::to_string(row) + ".eml");
        EXPECT_EQ(model.Paths(), expectedPaths) << c.what;
        EXPECT_EQ(model.Tally().count(), expected.size()) << c.what;
        // The -1 of the reset case becomes 0 here: a reset must not also report single removals.
        EXPECT_EQ(removed.count(), std::max(c.removals, 0)) << c.what;
        EXPECT_EQ(reset.count(), c.removals < 0 ? 1 : 0) << c.what;
        // The three-run case removes row 39 itself, so there is no status left to look for.
        const bool lastKept = !expected.empty() && expected.back() == 39;
        if (lastKept) {
            EXPECT_EQ(model.StatusAt(model.rowCount() - 1), shell::RowStatus::Failed) << c.what;
        }
    }
}

TEST(MessageListTexts, DateAndSizeFollowTheLocale) {
    MessageFacts facts;
    facts.hasDate = true;
    facts.year = 2024;
    facts.month = 3;
    facts.day = 5;
    facts.hour = 14;
    facts.minute = 7;
    facts.second = 9;
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(shell::DateText(facts, german), QStringLiteral("05.03.24 14:07"));
    const QString english =
        shell::DateText(facts, QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the start is compared, because the space before the AM/PM marker differs between
    // versions of the locale data.
    EXPECT_TRUE(english.startsWith(QStringLiteral("3/5/24 2:07"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral(":09")));

    MessageFacts bad = facts;
    // An impossible month gives an empty text, not a date rolled over into the next year.
    bad.month = 13;
    EXPECT_EQ(shell::DateText(bad, german), QString());
    bad = facts;
    bad.hasDate = false;
    EXPECT_EQ(shell::DateText(bad, german), QString());

    // The size column speaks as the title block's counter does ("11.1 KB" in both).
    struct SizeCase {
        bool has;
        std::uint64_t size;
        const char* text;
    };
    // Three digits are kept and the rest is cut off, not rounded: 11468 / 1024 is 11.199 and shows
    // as 11.1, and 5000000 bytes are 4.768 MB and show as 4.76.
    for (const SizeCase& c : {SizeCase{true, 532, "532 bytes"}, SizeCase{true, 1234, "1.20 KB"},
                              SizeCase{true, 11468, "11.1 KB"}, SizeCase{true, 5000000, "4.76 MB"},
                              SizeCase{false, 10, ""}}) {
        MessageFacts sized;
        sized.hasSize = c.has;
        sized.size = c.size;
        EXPECT_EQ(shell::SizeText(sized), QString::fromUtf8(c.text)) << c.size;
        if (c.has) {
            EXPECT_EQ(shell::SizeText(sized).toStdU16String(), shell::ByteSizeText(c.size));
        }
    }
}

}  // namespace
