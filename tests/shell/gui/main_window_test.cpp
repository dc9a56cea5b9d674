// The main window with the real engine: corpus messages added through the intake, converted one
// output per message and combined, the keys of the list, closing during a run, the preview that
// cannot be made, the tool row's compact level and a language change. Screenshots go into the
// build folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/help_menu.h"
#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "platform/settings_store.h"
#include "shell/gui/file_exists_dialog.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_host.h"
#include "tests/shell/gui/main_window_fixture.h"
#include "tests/test_support.h"
#include "ui/controls/push_button.h"
#include "ui/controls/title_block.h"
#include "ui/convert_page/convert_page.h"
#include "ui/texts/ui_text.h"

namespace {

namespace fs = std::filesystem;

using main_window_fixture::WaitUntil;

// How long a run of the real engine over the test's messages may take.
constexpr int kRunLimit = 60000;

// Runs the event loop for a set time, for places where there is no single condition to wait for.
// Each round handles events for up to about 20 ms and sleeps 5 ms so as not to spin, so the call
// can last a little longer than asked.
void Pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// grab() renders the widget itself, so other windows on the screen do not matter.
// POSTREL_BUILD_DIR must be a string literal, as it is joined with the slash at compile time.
void SaveScreenshot(QWidget& window, const char* name) {
    window.grab().save(QStringLiteral(POSTREL_BUILD_DIR "/") + QString::fromUtf8(name));
}

// A pane that cannot be made, as with the sandbox refused to root.
class RefusedPreviewHost : public shell::PreviewHost {
public:
    // Refuses each time and counts the tries, so that a test can tell whether the window asks
    // again after a failure.
    bool Create(QWidget*, const QRect&) override {
        ++creates;
        return false;
    }
    bool IsCreated() const override { return false; }
    // The warning to the user must contain this text; the preview test searches for it.
    QString LastError() const override { return QStringLiteral("no pane here"); }
    bool PreviewBuiltIn() const override { return true; }
    void Move(const QRect&) override {}
    void ShowBlank() override {}
    void ShowFile(const fs::path&, const fs::path&) override {}
    void Destroy() override {}
    int creates = 0;
};

// One call of the window's message callback, without its kind.
struct Warning {
    QString caption;
    QString text;
};

// Fixture for the window with real messages. SetUp finds the messages and makes an empty output
// folder, Options() ties a window to the members below, and AddMessages and RunToEnd carry a test
// through filling the list and converting it. The window holds pointers to settings and store, and
// its message callback uses the fixture, so it has to be a local of the test and die before them.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The own controls show the program's texts, as start-up sets them.
        ui::SetUiTextLookup([](std::string_view key) { return app::GetText(key); });
        const fs::path folder = test_support::CorpusFolder() / "eml" / "parser-suite-thirdparty";
        for (const char* name : {"000.eml", "001.eml", "002.eml"}) {
            if (!fs::is_regular_file(folder / name)) {
                POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder());
            }
            // Kept in the order 000, 001, 002, which the tests rely on when they compare rows by
            // index.
            messages.push_back(folder / name);
        }
        // A folder of its own below the temporary one, so that whatever lies in it was written by
        // a run or put there by the test.
        destination = temp.path() / "out";
        fs::create_directories(destination);
    }

    // The lookup is shared by the whole process, and the language test lets it refer to a local
    // object. Clearing it keeps the next test from calling into something that is gone.
    void TearDown() override { ui::SetUiTextLookup({}); }

    // Options without effects outside the test: no save, no bug report, and warnings are collected
    // instead of shown. Without a host of the caller's the preview is the refusing one, so such a
    // window may add one entry to warnings.
    shell::MainWindowOptions Options(std::unique_ptr<shell::PreviewHost> host = nullptr) {
        shell::MainWindowOptions options;
        options.settings = &settings;
        options.store = &store;
        options.previewHost = host ? std::move(host) : std::make_unique<RefusedPreviewHost>();
        options.scanWaitPerFile = std::chrono::milliseconds(0);
        options.saveSettings = [] {};
        options.message = [this](shell::MessageKind, const QString& caption, const QString& text) {
            warnings.push_back({caption, text});
        };
        options.bugReport = [](QWidget*, int) {};
        return options;
    }

    // The shell prints "found" only if the program is on the path; otherwise the output is empty
    // and the comparison fails. The newline comes from echo.
    static bool EngineToolsPresent() {
        return test_support::CommandOutput("command -v wkhtmltopdf >/dev/null && echo found") ==
               "found\n";
    }

    // Checks the list straight after AddFiles without running the event loop, so the rows must be
    // there when the call returns. A failed assertion leaves only this helper; the test itself
    // goes on.
    void AddMessages(shell::CGendrakeDlg& window, const std::vector<fs::path>& files) {
        window.intake().AddFiles(files, shell::IntakeRoute::FileDialog);
        ASSERT_EQ(window.messageList()->model().Paths(), files);
    }

    // Converts the present list into the destination folder and returns when the workers have
    // ended. The output mode and format must have been loaded into the page before.
    void RunToEnd(shell::CGendrakeDlg& window) {
        window.destinationBox()->setEditText(QString::fromStdString(destination.string()));
        window.action(shell::kStartCommand)->trigger();
        // A short run can be over before the poll sees it running, so a window without workers is
        // accepted too.
        ASSERT_TRUE(WaitUntil([&] { return window.running(); }, 5000) || !window.workersActive());
        ASSERT_TRUE(WaitUntil([&] { return !window.workersActive(); }, kRunLimit));
        // Lets events still queued by the finished run arrive before the caller looks at the rows.
        Pump(100);
    }

    // The row number is printed on a failure. An empty list passes, so callers have to fill it
    // first.
    static void ExpectRowsOk(const shell::CGendrakeDlg& window) {
        const shell::MessageListModel& model = window.messageList()->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.StatusAt(row), shell::RowStatus::Ok) << row;
        }
    }

    test_support::TempFolder temp;
    std::vector<fs::path> messages;
    fs::path destination;
    app::SettingsRecord settings;
    platform::MemorySettingsStore store;
    std::vector<Warning> warnings;
};

// Two runs in one window over the same list: first a PDF for each message, then one HTML file for
// all. The second also shows that rows and controls are usable again after a run.
TEST_F(MainWindowTest, ConvertsTheListOnePerMessageToPdfAndCombinedToHtml) {
    if (!EngineToolsPresent()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
    shell::CGendrakeDlg window(Options());
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error)) << error;
    Pump(100);
    SaveScreenshot(window, "main_window_empty.png");

    AddMessages(window, messages);
    // Only the first eight characters are compared, which leaves out the rest of the line after
    // the count.
    EXPECT_EQ(window.titleBlock()->Subtitle().left(8), QStringLiteral("3 files "));
    EXPECT_TRUE(window.toolButton(shell::kRemoveAllCommand)->isEnabled());
    Pump(300);  // the summaries
    SaveScreenshot(window, "main_window_filled.png");

    settings.eml_output_mode = 0;
    settings.eml_format = 0;
    // The test writes to the record directly, so the page has to load it again before the start;
    // otherwise it would still show the former choice.
    window.convertPage()->LoadMailOptions();
    window.destinationBox()->setEditText(QString::fromStdString(destination.string()));
    // The run is started by hand and not with RunToEnd, because the checks below need the time
    // while it is going.
    window.action(shell::kStartCommand)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return window.progressBar()->isVisible(); }, 5000));
    SaveScreenshot(window, "main_window_running.png");
    // While the run goes, the list cannot change under it.
    EXPECT_FALSE(window.toolButton(shell::kRemoveAllCommand)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return !window.workersActive(); }, kRunLimit));
    Pump(100);
    // The output takes the message's stem: 000.eml becomes 000.pdf.
    for (const fs::path& message : messages) {
        EXPECT_TRUE(fs::is_regular_file(destination / (message.stem().string() + ".pdf")))
            << message;
    }
    ExpectRowsOk(window);
    EXPECT_TRUE(warnings.size() <= 1u);  // at most the preview's
    EXPECT_TRUE(window.toolButton(shell::kRemoveAllCommand)->isEnabled());

    settings.eml_output_mode = 1;
    settings.eml_format = 1;
    settings.eml_merged_output_name = u"combined.html";
    window.convertPage()->LoadMailOptions();
    RunToEnd(window);
    const fs::path combined = destination / "combined.html";
    ASSERT_TRUE(fs::is_regular_file(combined));
    const std::string html = test_support::ReadFile(combined);
    // The closing tag shows that the combined file was written to its end.
    EXPECT_NE(html.find("</html>"), std::string::npos);
    ExpectRowsOk(window);
    window.close();
    EXPECT_FALSE(window.workersActive());
}

// The same keys are sent to the list and to the destination's edit field, since Ctrl+A must act on
// whichever has the focus.
TEST_F(MainWindowTest, EscapeCtrlAAndDeleteDoWhatTheListNeeds) {
    shell::CGendrakeDlg window(Options());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AddMessages(window, messages);
    QTreeView* report = window.messageList()->reportView();
    report->setFocus();
    Pump(50);

    // Escape closes a plain dialog; here the window must stay.
    QTest::keyClick(report, Qt::Key_Escape);
    Pump(50);
    EXPECT_TRUE(window.isVisible());

    QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.messageList()->SelectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(window.toolButton(shell::kRemoveSelectedCommand)->isEnabled());

    // In the destination's edit field Ctrl+A selects the text, not the list.
    report->clearSelection();
    QLineEdit* edit = window.destinationBox()->lineEdit();
    edit->setText(QStringLiteral("/tmp/some folder"));
    edit->setFocus();
    // Setting the text or the focus may leave a selection; without this the check below could pass
    // although the key did nothing.
    edit->deselect();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("/tmp/some folder"));
    EXPECT_TRUE(window.messageList()->SelectedRows().empty());

    // Delete removes the selected rows, the right ones.
    report->setFocus();
    report->selectionModel()->clearSelection();
    // Rows 0 and 2 are chosen with a gap on purpose. Removing row 0 moves the old row 2 to place
    // 1, so a removal that went forward by stale numbers would miss it. Only messages[1] may
    // remain.
    report->selectionModel()->select(report->model()->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    report->selectionModel()->select(report->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(report, Qt::Key_Delete);
    EXPECT_EQ(window.messageList()->model().Paths(), (std::vector<fs::path>{messages[1]}));

    QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_Delete);
    EXPECT_TRUE(window.messageList()->model().IsEmpty());
    // Gives the window time to bring buttons and subtitle into line with the empty list.
    Pump(50);
    EXPECT_FALSE(window.toolButton(shell::kRemoveSelectedCommand)->isEnabled());
    EXPECT_FALSE(window.toolButton(shell::kRemoveAllCommand)->isEnabled());
    EXPECT_EQ(window.titleBlock()->Subtitle(), QStringLiteral("No files yet"));
}

// A click on a tool button must go through the QAction of the same command. The spies count its
// triggered signal, and the list shows that the command ran once on the right rows.
TEST_F(MainWindowTest, TheToolButtonsRunTheCommandsOfTheirMenuItems) {
    shell::CGendrakeDlg window(Options());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AddMessages(window, messages);
    QTreeView* report = window.messageList()->reportView();
    report->selectionModel()->clearSelection();
    report->selectionModel()->select(report->model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Pump(50);

    // The spy has to be connected before the click, as it records only later signals.
    QSignalSpy removed(window.action(shell::kRemoveSelectedCommand), &QAction::triggered);
    QTest::mouseClick(window.toolButton(shell::kRemoveSelectedCommand), Qt::LeftButton);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(window.messageList()->model().Paths(),
              (std::vector<fs::path>{messages[0], messages[2]}));

    QSignalSpy cleared(window.action(shell::kRemoveAllCommand), &QAction::triggered);
    QTest::mouseClick(window.toolButton(shell::kRemoveAllCommand), Qt::LeftButton);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(window.messageList()->model().IsEmpty());
}

// Closes the window after the first output has appeared and then examines the folder: each file
// present must be a complete PDF, and some outputs must be missing, or the run was not interrupted
// at all.
TEST_F(MainWindowTest, ClosingDuringARunLeavesNoHalfWrittenOutputAndNoWorker) {
    if (!EngineToolsPresent()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
    // Enough messages that the run is still going when the window closes.
    std::vector<fs::path> many;
    for (int copy = 0; copy < 4; ++copy) {
        for (const fs::path& message : messages) {
            // Four copies of three messages give twelve files. The prefix, as in m0_000.eml and
            // m1_000.eml, keeps the names apart, so no two outputs claim the same file.
            const fs::path to =
                temp.path() / ("m" + std::to_string(copy) + "_" + message.filename().string());
            fs::copy_file(message, to);
            many.push_back(to);
        }
    }
    // On the heap, so that the window can be destroyed before the outputs are checked.
    auto window = std::make_unique<shell::CGendrakeDlg>(Options());
    window->show();
    AddMessages(*window, many);
    settings.eml_output_mode = 0;
    settings.eml_format = 0;
    window->convertPage()->LoadMailOptions();
    window->destinationBox()->setEditText(QString::fromStdString(destination.string()));
    window->action(shell::kStartCommand)->trigger();
    ASSERT_TRUE(window->running());
    // The first output is written, the run goes on.
    ASSERT_TRUE(WaitUntil([&] { return !fs::is_empty(destination) || !window->workersActive(); },
                          kRunLimit));
    window->close();
    // Checked with no event loop in between: close() may return only after the workers have ended.
    EXPECT_FALSE(window->workersActive());
    EXPECT_FALSE(window->running());
    window.reset();

    size_t outputs = 0;
    for (const auto& entry : fs::directory_iterator(destination)) {
        ++outputs;
        EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
        const std::string pdf = test_support::ReadFile(entry.path());
        // rfind with position 0 can match only at the start, so this asks whether the file begins
        // with the PDF signature.
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << entry.path();
        // The end marker must lie in the last 64 bytes: a file of 1000 bytes is searched from 936,
        // one of 64 or fewer from its start. A file cut off while being written would lack it.
        EXPECT_NE(pdf.find("%%EOF", pdf.size() > 64 ? pdf.size() - 64 : 0), std::string::npos)
            << entry.path();
    }
    EXPECT_GE(outputs, 1u);
    // Fewer than the twelve messages, which proves that the close came during the run.
    EXPECT_LT(outputs, many.size());
}

// The refusal must lead to one warning and one try, even though messages are added and the window
// is enlarged afterwards.
TEST_F(MainWindowTest, APreviewThatCannotBeMadeIsWarnedAboutOnceAndLeavesNoSplit) {
    auto host = std::make_unique<RefusedPreviewHost>();
    // The window takes over the host, so a plain pointer is kept for reading the counter. It is
    // valid only while the window lives.
    RefusedPreviewHost* refused = host.get();
    shell::CGendrakeDlg window(Options(std::move(host)));
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error));
    Pump(100);
    AddMessages(window, messages);
    window.resize(1200, 900);
    Pump(100);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.indexOf(QStringLiteral("no pane here")), -1);
    EXPECT_NE(warnings[0].text.indexOf(QStringLiteral("will run without HTML preview")), -1);
    EXPECT_EQ(refused->creates, 1);
    EXPECT_TRUE(window.previewUnavailable());
    EXPECT_TRUE(window.shellGeometry().Layout().splitterBar.IsEmpty());
    // With no bar between them the two areas meet: the list ends where the preview's area starts.
    EXPECT_EQ(window.shellGeometry().Layout().listPane.bottom,
              window.shellGeometry().Layout().previewPane.top);
}

// Uses a recording pane and page builder in place of the refusing host, so the test can see which
// page was shown and how often one was built.
TEST_F(MainWindowTest, ThePreviewShowsTheSelectedMessageOnceAndIsBlankedWhenTheListEmpties) {
    auto host = std::make_unique<main_window_fixture::RecordingPreviewHost>();
    main_window_fixture::RecordingPreviewHost* pane = host.get();
    auto options = Options(std::move(host));
    auto pages = std::make_unique<main_window_fixture::NamedPages>(temp.path() / "pages");
    main_window_fixture::NamedPages* builder = pages.get();
    options.pages = std::move(pages);
    shell::CGendrakeDlg window(std::move(options));
    window.resize(1200, 900);
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error));
    Pump(100);
    AddMessages(window, messages);
    Pump(100);
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(window.shellGeometry().Layout().splitterBar.IsEmpty());
    EXPECT_EQ(pane->area.height(), window.shellGeometry().Layout().previewPane.Height());
    // The first message is shown although the test has selected nothing.
    EXPECT_EQ(pane->shown.stem(), "000");
    // Taken after the first page, so that the later check counts only what the selection changes
    // cause.
    const int builds = builder->builds;

    QTreeView* report = window.messageList()->reportView();
    report->setCurrentIndex(report->model()->index(1, 0));
    EXPECT_EQ(pane->shown.stem(), "001");
    report->setCurrentIndex(report->model()->index(1, 0));
    EXPECT_EQ(builder->builds, builds + 1);  // the same entry again is not rebuilt

    window.action(shell::kRemoveAllCommand)->trigger();
    Pump(100);
    // Both sides of the emptying: the pane shows nothing, and the page files made for it are
    // deleted.
    EXPECT_TRUE(pane->shown.empty());
    EXPECT_TRUE(fs::is_empty(temp.path() / "pages"));
}

// The window is checked at a roomy width and at its least width. Add files keeps its caption at
// both; the other three fall back to the icon.
TEST_F(MainWindowTest, ANarrowWindowShowsAddFolderRemoveAndClearAsGlyphs) {
    shell::CGendrakeDlg window(Options());
    window.show();
    AddMessages(window, messages);
    window.resize(1500, 800);
    Pump(100);
    EXPECT_EQ(window.compactLevel(), 0);
    EXPECT_FALSE(window.toolButton(shell::kAddFolderCommand)->IconOnly());
    SaveScreenshot(window, "main_window_wide.png");

    window.resize(window.minimumSizeHint().width(), 800);
    window.resize(100, 800);  // held at the minimum
    Pump(100);
    // The request for 100 must have been held at the width that the layout itself names as its
    // least.
    EXPECT_GE(window.centralWidget()->width(),
              window.shellGeometry().MinimumClientSize(96, {}, false).width);
    EXPECT_EQ(window.compactLevel(), 1);
    EXPECT_FALSE(window.toolButton(shell::kAddFilesCommand)->IconOnly());
    EXPECT_TRUE(window.toolButton(shell::kAddFolderCommand)->IconOnly());
    EXPECT_TRUE(window.toolButton(shell::kRemoveSelectedCommand)->IconOnly());
    EXPECT_TRUE(window.toolButton(shell::kRemoveAllCommand)->IconOnly());
    SaveScreenshot(window, "main_window_narrow.png");
}

// The cases end with the details view, which is also the view at the start. Each trigger is thus a
// real change, and the last one shows the way back.
TEST_F(MainWindowTest, TheViewMenuSwitchesTheListsView) {
    shell::CGendrakeDlg window(Options());
    EXPECT_EQ(window.messageList()->viewMode(), shell::MessageListView::Report);
    const struct {
        int command;
        shell::MessageListView view;
    } cases[] = {{shell::kViewThumbnailsCommand, shell::MessageListView::Icon},
                 {shell::kViewSmallIconsCommand, shell::MessageListView::SmallIcon},
                 {shell::kViewDetailsCommand, shell::MessageListView::Report}};
    for (const auto& c : cases) {
        ASSERT_NE(window.action(c.command), nullptr) << c.command;
        window.action(c.command)->trigger();
        EXPECT_EQ(window.messageList()->viewMode(), c.view) << c.command;
        EXPECT_TRUE(window.action(c.command)->isChecked());
    }
}

TEST_F(MainWindowTest, TheHelpMenuTakesItsUpdateItemCaptionAndFontFromTheHelpMenuCode) {
    shell::CGendrakeDlg window(Options());
    const QList<QAction*> menus = window.menuBar()->actions();
    // Asserted before the third menu is fetched by index.
    ASSERT_EQ(menus.size(), 3);
    QMenu* help = menus[2]->menu();
    std::vector<int> commands;
    for (QAction* item : help->actions()) {
        // Separators are noted as 0, so the comparison below also fixes where the dividing line
        // stands.
        commands.push_back(item->isSeparator() ? 0 : item->data().toInt());
    }
    EXPECT_EQ(commands, (std::vector<int>{shell::kSendFeedbackCommand, app::kSendLogCommand,
                                          app::kCheckForUpdatesCommand, 0, shell::kAboutCommand}));
    // The very same QAction object, so a change made through the command number shows in the menu.
    EXPECT_EQ(window.action(app::kCheckForUpdatesCommand), help->actions().at(2));
    EXPECT_EQ(window.action(shell::kSendFeedbackCommand)->text(), app::GetReportBugMenuText());
    EXPECT_EQ(help->font(), *app::CreateUiFont(false, app::UiFontKind::Menu));
    window.ApplyUiTexts();
    // The menu has never been opened, so it is given its size before it is drawn.
    help->adjustSize();
    SaveScreenshot(*help, "main_window_help_menu.png");
}

TEST_F(MainWindowTest, ALanguageChangeRenewsTheTextsAndKeepsTheDestinations) {
    // The file starts with the UTF-8 byte order mark. The mark is a string literal of its own
    // because a hex escape takes in all hex digits that follow: the A of APP_LANGUAGE would
    // otherwise become part of the last one.
    test_support::WriteFile(temp.path() / "Testish.lan",
                            "\xEF\xBB\xBF"
                            "APP_LANGUAGE=Testish\n"
                            "APP_NAME=Postrel Testish\n"
                            "MENU_FILE=&Fichier\n"
                            "SHELL_ADD_FILES=Ajouter des f&ichiers\n"
                            "SHELL_TITLE_MESSAGES=Courriels\n"
                            "SHELL_NO_FILES=Aucun fichier\n"
                            "SHELL_FILES_MANY=%d fichiers · %s\n"
                            "OVERWRITE_DIR=A cote des originaux\n"
                            "SHELL_SAVE_TO=Enregistrer dans\n");
    app::LocaleManager texts(temp.path());
    // Replaces the lookup from SetUp, so the own controls and the window read the same texts. It
    // refers to the local object, which is declared before the window and so outlives it.
    ui::SetUiTextLookup([&texts](std::string_view key) { return texts.GetText(key); });
    auto options = Options();
    options.texts = &texts;
    shell::CGendrakeDlg window(std::move(options));
    window.show();
    AddMessages(window, messages);
    QComboBox* box = window.destinationBox();
    box->addItem(QStringLiteral("/srv/one"));
    box->addItem(QStringLiteral("/srv/two"));
    // Entry 0 is the fixed one for the originals' folder, so index 2 is /srv/two.
    box->setCurrentIndex(2);
    Pump(50);

    texts.SetLanguage(u"Testish");
    // Setting the language only changes what the lookup returns; this call makes the window fetch
    // its captions again.
    window.ApplyUiTexts();
    Pump(100);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Postrel Testish"));
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), QStringLiteral("&Fichier"));
    EXPECT_EQ(window.toolButton(shell::kAddFilesCommand)->text(),
              QStringLiteral("Ajouter des f&ichiers"));
    EXPECT_EQ(window.titleBlock()->Title(), QStringLiteral("Courriels"));
    // Twelve characters reach up to and including the middle dot; the size after it is left out.
    EXPECT_EQ(window.titleBlock()->Subtitle().left(12), QStringLiteral("3 fichiers \u00B7"));
    ASSERT_EQ(box->count(), 3);
    // Only the fixed entry is a translated text. The folders are data and must keep their places,
    // as must the current choice.
    EXPECT_EQ(box->itemText(0), QStringLiteral("A cote des originaux"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("/srv/one"));
    EXPECT_EQ(box->currentText(), QStringLiteral("/srv/two"));
    SaveScreenshot(window, "main_window_language.png");

    window.action(shell::kRemoveAllCommand)->trigger();
    Pump(50);
    EXPECT_EQ(window.titleBlock()->Subtitle(), QStringLiteral("Aucun fichier"));
}

}  // namespace

namespace {

// The old 000.pdf forces the question during the run. The close has to answer it with skip, end
// its loop and stop the run before the second message is converted.
TEST_F(MainWindowTest, ClosingWhileTheFileExistsQuestionIsOpenAnswersSkipAndEndsTheQuestion) {
    if (!EngineToolsPresent()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
    const fs::path existing = destination / "000.pdf";
    test_support::WriteFile(existing, "old");
    shell::CGendrakeDlg window(Options());
    window.show();
    AddMessages(window, {messages[0], messages[1]});
    settings.eml_output_mode = 0;
    settings.eml_format = 0;
    window.convertPage()->LoadMailOptions();
    window.destinationBox()->setEditText(QString::fromStdString(destination.string()));

    // The question runs its own loop: the close comes from a timer inside it, as a stop
    // signal's would.
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Asked every 10 ms; as long as no such dialog is the active modal widget there is nothing
        // to do yet.
        if (qobject_cast<shell::FileExistsDialog*>(QApplication::activeModalWidget()) == nullptr) {
            return;
        }
        asked = true;
        // Stopped before the close, so that no further tick can call close() again while the first
        // call is at work.
        poll.stop();
        window.close();
    });
    poll.start(10);
    window.action(shell::kStartCommand)->trigger();
    // Waiting for asked as well keeps a run that never put the question from passing.
    ASSERT_TRUE(WaitUntil([&] { return asked && !window.workersActive(); }, kRunLimit));
    Pump(50);
    // The question must not outlive the window that asked it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(test_support::ReadFile(existing), "old");  // skipped, not overwritten
    EXPECT_FALSE(fs::exists(destination / "001.pdf"));   // the run stopped with the close
}

}  // namespace
