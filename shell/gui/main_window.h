#pragma once

// The program's main window: the message card (title block with the file counter, the tool row,
// the message list, the preview under a splitter) and the side card (the convert page, the
// destination with its keep-structure choice and Browse, Start and Stop, progress and status),
// with the menus. Every menu item, button and shortcut runs its own handler, bound from one table
// of commands; the window starts the batch run, the intake and the preview, and on closing stops
// every worker and waits for it before it saves its settings.
//
// The class is defined over several files, one concern each: main_window.cpp (coming up and
// closing down), main_window_controls.cpp (building the controls and menus),
// main_window_placement.cpp (placing them, the window's size, the tab order),
// main_window_commands.cpp (the command table and its handlers), main_window_captions.cpp (texts
// and the file counter), main_window_run.cpp (the batch run), main_window_preview.cpp (the
// preview) and main_window_settings_page.cpp (the settings page and saving the settings).

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/batch_ports.h"
#include "shell/intake/file_intake.h"
#include "shell/layout/shell_geometry.h"
#include "shell/main_window_texts.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScreen;
class QScrollArea;
class QTimer;

namespace app {
class LocaleManagerBase;
struct SettingsRecord;
}  // namespace app
namespace platform {
class HandOverServer;
class SettingsStore;
}  // namespace platform
namespace offers {
class OffersWorker;
struct PromoOffer;
class UpdateCheckCommand;
}  // namespace offers
namespace ui {
class CPageConvert;
class CUiPushButton;
class CUiSwitch;
class CUiTitleBlock;
}  // namespace ui

namespace shell {

class BatchRunner;
class CurrentMessagePreview;
class FileExistsDialogPrompter;
class MessageList;
enum class MessageListView;
class PreviewCreation;
class PreviewHost;
class PreviewPageBuilder;
class QueuedBatchView;
class StatusLine;
class ShellSurface;
class WaitWindow;

// What the window works with; every member left empty is the program's own.
struct MainWindowOptions {
    MainWindowOptions();
    ~MainWindowOptions();
    MainWindowOptions(MainWindowOptions&&) noexcept;
    MainWindowOptions& operator=(MainWindowOptions&&) noexcept;

    const app::LocaleManagerBase* texts = nullptr;  // the program's locale manager
    app::SettingsRecord* settings = nullptr;        // the process-wide record
    platform::SettingsStore* store = nullptr;       // the program's settings store
    std::unique_ptr<PreviewHost> previewHost;       // Qt WebEngine
    std::unique_ptr<PreviewPageBuilder> pages;      // the engine's preview pages
    std::unique_ptr<MailConverter> converter;       // the engine
    std::chrono::milliseconds scanWaitPerFile = kFolderScanWaitPerFile;
    // Saves the settings record's general values and mail options in one write, with the window's
    // own values that the window set in the store just before; by default app::SaveSettings().
    std::function<void()> saveSettings;
    // Shows a warning or error; by default a message box that does not block the caller.
    std::function<void(MessageKind kind, const QString& caption, const QString& text)> message;
    // Called once the window is up: offers the bug report when the last session left a crash
    // dump (the program passes OfferCrashReport).
    std::function<void(QWidget* parent)> crashOffer;
    // The bug-report dialog of Send log (mode 0) ; by default the program's own.
    std::function<void(QWidget* parent, int mode)> bugReport;
    // Ask the maker's server for a promotion at start.
    bool loadPromotions = false;
};

class CGendrakeDlg : public QMainWindow {
    Q_OBJECT
public:
    explicit CGendrakeDlg(MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~CGendrakeDlg() override;

    // Ends the start-up: lists the command line's paths through the intake, serves the
    // hand-over socket (when given), and after the window shows makes the preview and calls the
    // crash offer. False with the reason when the socket cannot be
    // served; the window works on without it.
    bool initialise(const std::vector<std::filesystem::path>& files,
                    const std::filesystem::path& handOverSocket, std::string& error);

    // Every caption from the current language, again after a language change.
    void ApplyUiTexts();

    FileIntake& intake() { return *intake_; }
    MessageList* messageList() const { return list_; }
    QComboBox* destinationBox() const { return destination_; }
    ui::CUiSwitch* keepStructureBox() const { return keepStructure_; }
    ui::CPageConvert* convertPage() const { return convertPage_; }
    ui::CUiPushButton* startButton() const { return start_; }
    ui::CUiPushButton* toolButton(int command) const;
    QProgressBar* progressBar() const { return progress_; }
    StatusLine* statusLine() const { return status_; }
    ui::CUiTitleBlock* titleBlock() const { return title_; }
    // The action of a command: what its menu item, button and shortcut trigger. Null for a
    // number that is no command of the window.
    QAction* action(int command) const;
    const ShellGeometry& shellGeometry() const { return geometry_; }
    int compactLevel() const { return compactLevel_; }
    bool running() const;
    bool workersActive() const;
    // The preview was tried and could not be made (or this build has none).
    bool previewUnavailable() const;

signals:
    // The run state changed (true: running).
    void runStateChanged(bool running);
    // A path came in over the hand-over socket.
    void fileHandedOver(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where a command's shortcut works.
    enum class ShortcutScope { None, Window, MessageList };
    // One command of the window: the number the menus and the log know it by (0 for a shortcut
    // that is no menu command), its shortcut, and the handler it runs. The Help menu's own code
    // makes the check-for-updates item; the window binds it to its handler.
    struct CommandAction {
        int command = 0;
        QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
        ShortcutScope scope = ShortcutScope::None;
        void (CGendrakeDlg::*handler)() = nullptr;
        bool madeByHelpMenu = false;
    };
    static std::span<const CommandAction> CommandActions();

    void BuildActions();
    void BindAction(QAction* action, const CommandAction& command);
    void BuildControls();
    void BuildSettingsPage();
    void BuildMenus();
    void BuildShortcuts();
    void ConnectSignals();
    void MakeBatchRunner();
    void MakePreview();
    void ApplyMenuTexts();
    void ApplyControlTexts();
    void UpdateFileCounter();
    void UpdateButtons();
    void UpdateStartButton();
    void Relayout();
    void PlaceControls();
    void PlaceSettingsArea(const Rect& panel);
    void PlacePreview(const Rect& pane);
    void KeepFocusInView(QWidget* focused);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetTabOrder();
    void WatchScreen(QScreen* screen);
    void FitToScreen(bool initial);
    void CreatePreview();
    void AddListedFiles(const std::vector<std::filesystem::path>& files, IntakeRoute route);

    // The commands' handlers.
    void Exit();
    void ShowAbout();
    void SendLog();
    void SendFeedback();
    void CheckForUpdates();
    void AddFiles();
    void AddFolder();
    void RemoveSelected();
    void RemoveAll();
    void BrowseDestination();
    void StartOrStop();
    void ShowOptions();
    void ShowPromotion();
    void ShowThumbnails();
    void ShowLargeIcons();
    void ShowSmallIcons();
    void ShowList();
    void ShowDetails();
    void SelectAll();

    void SetView(int command, MessageListView view);
    void ShowRenameDialog();
    void OnSelectionChanged();
    void OnListEmpty(bool empty);
    void OnSplitterDragged(int mouseY, int pressOffset);
    void SetRunning(bool running);
    void ShowMessage(MessageKind kind, const QString& caption, const QString& text);
    void StopWorkers();
    // Puts the window's values into the settings store; SaveWindowSettings also writes the file.
    void StoreWindowSettings();
    void SaveWindowSettings();
    // A text of the window's texts (the program's unless a test hands in its own).
    QString Text(std::string_view key) const;
    QString OverwriteDirText() const;

    MainWindowOptions options_;
    const app::LocaleManagerBase& texts_;
    app::SettingsRecord& settings_;
    platform::SettingsStore& store_;

    ShellGeometry geometry_;
    ShellMeasures measures_;
    int compactLevel_ = 0;
    bool layoutReady_ = false;
    bool layoutBusy_ = false;
    bool initialSized_ = false;
    bool closed_ = false;

    ShellSurface* surface_ = nullptr;
    ui::CUiTitleBlock* title_ = nullptr;
    std::map<int, ui::CUiPushButton*> tools_;  // Add files, Add folder, Remove, Clear
    MessageList* list_ = nullptr;
    QWidget* previewPlaceholder_ = nullptr;
    QScrollArea* settingsArea_ = nullptr;
    // Saves the page's options a moment after the last change, not at every keystroke.
    QTimer* pageSave_ = nullptr;
    ui::CPageConvert* convertPage_ = nullptr;
    QLabel* destinationLabel_ = nullptr;
    QComboBox* destination_ = nullptr;
    ui::CUiPushButton* browse_ = nullptr;
    ui::CUiSwitch* keepStructure_ = nullptr;
    ui::CUiPushButton* start_ = nullptr;
    ui::CUiPushButton* optionsButton_ = nullptr;
    QPushButton* promotion_ = nullptr;
    StatusLine* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    WaitWindow* wait_ = nullptr;
    std::map<int, QAction*> actions_;
    std::vector<QMenu*> menus_;
    QMetaObject::Connection dpiWatch_;

    int countedFiles_ = -1;
    bool running_ = false;

    std::unique_ptr<FileIntake> intake_;
    std::unique_ptr<platform::HandOverServer> server_;
    FileExistsDialogPrompter* prompter_ = nullptr;
    QueuedBatchView* batchView_ = nullptr;
    std::unique_ptr<BatchRunner> runner_;
    std::unique_ptr<PreviewCreation> previewCreation_;
    std::unique_ptr<CurrentMessagePreview> preview_;
    offers::UpdateCheckCommand* updateCheck_ = nullptr;
    offers::OffersWorker* promoWorker_ = nullptr;
    std::unique_ptr<offers::PromoOffer> promoOffer_;  // the offer the promotion button shows
};

}  // namespace shell
