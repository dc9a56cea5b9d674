#include "shell/gui/main_window.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "app/gui/about_dialog.h"
#include "app/gui/guarded_application.h"
#include "app/gui/qt_text.h"
#include "app/gui/report_bug_dialog.h"
#include "app/log/app_log.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/settings/settings_store_instance.h"
#include "app/texts/locale_manager.h"
#include "offers/offers_worker.h"
#include "offers/promo_dialog.h"
#include "offers/promo_loader.h"
#include "offers/send_log_command.h"
#include "offers/update_command.h"
#include "offers/url_allowlist.h"
#include "offers/url_opener.h"
#include "platform/hand_over.h"
#include "shell/batch_job.h"
#include "shell/batch_runner.h"
#include "shell/gui/drop_handler.h"
#include "shell/gui/file_dialog_pick_folder.h"
#include "shell/gui/file_exists_dialog_prompter.h"
#include "shell/gui/intake_commands.h"
#include "shell/gui/main_window_batch_view.h"
#include "shell/gui/main_window_status_line.h"
#include "shell/gui/main_window_surface.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/gui/rename_dialog.h"
#include "shell/gui/wait_window.h"
#include "shell/layout/main_window_geometry.h"
#include "shell/layout/settings_scroll.h"
#include "shell/main_window_settings.h"
#include "shell/output_naming.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_creation.h"
#include "shell/preview/web_engine_preview_host.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/controls/title_block.h"
#include "ui/convert_page/convert_page.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/settings_dialog/options_dialog.h"
#include "ui/texts/language_events.h"

namespace shell {
namespace {

// Layout in logical pixels: Qt scales them to the screen.
constexpr int kLayoutDpi = 96;
constexpr int kTitleBlockId = 32272;
constexpr int kClearGlyph = 39;  // a cross in a circle
constexpr int kStartGlyph = 30;  // an arrow
constexpr int kPageSaveDelayMs = 500;

int S(int n) { return ui::ScaleForDpi(n, kLayoutDpi); }

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Places a widget; an empty rectangle hides it.
void Place(QWidget* widget, const Rect& rect, bool shown = true) {
    widget->setGeometry(ToQRect(NonInverted(rect)));
    widget->setVisible(shown && !rect.IsEmpty());
}

QString ToolButtonText(const LocaleManagerBase& texts, int command) {
    return ToQString(ControlText(texts, command));
}

}  // namespace

MainWindowOptions::MainWindowOptions() = default;
MainWindowOptions::~MainWindowOptions() = default;
MainWindowOptions::MainWindowOptions(MainWindowOptions&&) noexcept = default;
MainWindowOptions& MainWindowOptions::operator=(MainWindowOptions&&) noexcept = default;

CGendrakeDlg::CGendrakeDlg(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      texts_(options_.texts != nullptr ? *options_.texts : GetLocaleManager()),
      settings_(options_.settings != nullptr ? *options_.settings : app::GetSettings()),
      store_(options_.store != nullptr ? *options_.store : app::GetSettingsStore()) {
    if (!options_.previewHost) options_.previewHost = std::make_unique<WebEnginePreviewHost>();
    if (!options_.pages) options_.pages = std::make_unique<EnginePreviewPageBuilder>();
    if (!options_.converter) options_.converter = std::make_unique<EngineMailConverter>();
    if (!options_.saveSettings) options_.saveSettings = [] { app::SaveSettings(); };
    if (!options_.bugReport) {
        options_.bugReport = [](QWidget* owner, int mode) {
            ShowReportBugDialog(owner, mode == 1);
        };
    }

    BuildControls();
    BuildMenus();

    intake_ = std::make_unique<FileIntake>(
        FolderScansOptions{options_.scanWaitPerFile, PostToUiThread},
        FileIntakeHooks{[this](const std::vector<std::filesystem::path>& files, IntakeRoute route) {
                            AddListedFiles(files, route);
                        },
                        [this](size_t running) {
                            if (closed_) return;
                            if (running > 0) {
                                wait_->show();
                            } else {
                                wait_->hide();
                            }
                        }});
    prompter_ = new FileExistsDialogPrompter(this);
    batchView_ = new QueuedBatchView(
        {[this](const QString& text) { status_->SetFullText(text); },
         [this](bool visible) { progress_->setVisible(visible); },
         [this](int maximum) { progress_->setRange(0, std::max(maximum, 0)); },
         [this](int position) { progress_->setValue(position); },
         [this](const std::filesystem::path& path, bool ok, const QString& text) {
             list_->model().SetRowStatus(path, ok ? RowStatus::Ok : RowStatus::Failed, text);
         },
         [this](bool running) { SetRunning(running); },
         [this](MessageKind kind, const QString& caption, const QString& text) {
             // The end of a run the close waited for tells a window that is gone nothing.
             if (!closed_) ShowMessage(kind, caption, text);
         }},
        this);
    runner_ = std::make_unique<BatchRunner>(*batchView_, *prompter_, *options_.converter);
    previewCreation_ = std::make_unique<PreviewCreation>(
        *options_.previewHost, [this](const QString& caption, const QString& text) {
            WriteLogLine("preview.unavailable", text.simplified().toStdString().c_str());
            ShowMessage(MessageKind::Warning, caption, text);
        });
    preview_ = std::make_unique<CurrentMessagePreview>(*options_.previewHost, *options_.pages);

    DropHandler::Install(this, [this](const std::vector<std::filesystem::path>& paths) {
        intake_->AddDropped(paths);
    });

    LoadMainWindowSettings(settings_, store_, ToU16String(OverwriteDirText()));
    ConnectSignals();
    ApplyUiTexts();
    SetView(kViewDetailsCommand);
    layoutReady_ = true;
    resize(1000, 700);
    Relayout();
    SetTabOrder();
}

CGendrakeDlg::~CGendrakeDlg() {
    StopWorkers();
    // The preview's files go before the host that shows them.
    preview_.reset();
    if (options_.previewHost) options_.previewHost->Destroy();
}

void CGendrakeDlg::BuildControls() {
    surface_ = new ShellSurface(geometry_, this);
    setCentralWidget(surface_);

    title_ = new ui::CUiTitleBlock(surface_, kTitleBlockId);
    const struct {
        int command;
        int style;
        int icon;
    } tools[] = {{kAddFilesCommand, 1, 1},
                 {kAddFolderCommand, 0, 2},
                 {kRemoveSelectedCommand, 0, 3},
                 {kRemoveAllCommand, 2, 0}};
    for (const auto& tool : tools) {
        auto* button = new ui::CUiPushButton(surface_, tool.command, tool.style, tool.icon);
        tools_[tool.command] = button;
        connect(button, &QPushButton::clicked, this,
                [this, command = tool.command] { RunCommand(command); });
    }
    tools_[kRemoveSelectedCommand]->setEnabled(false);
    tools_[kRemoveAllCommand]->setEnabled(false);

    list_ = new MessageList(surface_);
    previewPlaceholder_ = new QWidget(surface_);
    previewPlaceholder_->hide();

    settingsArea_ = new QScrollArea(surface_);
    settingsArea_->setFrameShape(QFrame::NoFrame);
    settingsArea_->setWidgetResizable(true);
    settingsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every option the user changes on the page is stored in the record at once and saved
    // shortly after, so typing a name writes the settings file once, not at every key.
    pageSave_ = new QTimer(this);
    pageSave_->setSingleShot(true);
    pageSave_->setInterval(kPageSaveDelayMs);
    connect(pageSave_, &QTimer::timeout, this, [this] { SaveWindowSettings(); });
    convertPage_ = new ui::CPageConvert(settingsArea_, settings_, [this] { pageSave_->start(); });
    settingsArea_->setWidget(convertPage_);
    settingsArea_->viewport()->setAutoFillBackground(false);
    convertPage_->setAutoFillBackground(false);

    destinationLabel_ = new QLabel(surface_);
    destinationLabel_->setFont(ui::UiFontForDpi(1, kLayoutDpi));
    destination_ = new QComboBox(surface_);
    destination_->setEditable(true);
    destination_->setInsertPolicy(QComboBox::NoInsert);
    destination_->setMaxVisibleItems(10);
    destinationLabel_->setBuddy(destination_);
    browse_ = new ui::CUiPushButton(surface_, kBrowseCommand, 0, 16, "SHELL_BROWSE_FOLDER");
    browse_->setObjectName(QStringLiteral("browse"));
    keepStructure_ = new ui::CUiSwitch(surface_, kStructureControl);
    start_ = new ui::CUiPushButton(surface_, kStartCommand, 3, kStartGlyph);
    QFont bold = start_->font();
    bold.setBold(true);
    start_->setFont(bold);
    optionsButton_ = new ui::CUiPushButton(surface_, kOptionsCommand, 0, 8);
    optionsButton_->setObjectName(QStringLiteral("options"));
    connect(optionsButton_, &QPushButton::clicked, this, [this] { RunCommand(kOptionsCommand); });
    promotion_ = new QPushButton(surface_);
    promotion_->hide();
    status_ = new StatusLine(surface_);
    progress_ = new QProgressBar(surface_);
    progress_->setTextVisible(false);
    progress_->hide();

    connect(browse_, &QPushButton::clicked, this, [this] { RunCommand(kBrowseCommand); });
    connect(start_, &QPushButton::clicked, this, [this] { RunCommand(kStartCommand); });
    connect(promotion_, &QPushButton::clicked, this, [this] { RunCommand(kPromotionCommand); });

    wait_ = new WaitWindow(this);
    wait_->hide();
}

void CGendrakeDlg::BuildMenus() {
    for (const MenuSpec& menuSpec : MainMenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString());
        menus_.push_back(menu);
        for (const MenuItemSpec& item : menuSpec.items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString());
            action->setData(item.command);
            actions_[item.command] = action;
            connect(action, &QAction::triggered, this,
                    [this, command = item.command] { RunCommand(command); });
        }
    }
    auto* views = new QActionGroup(this);
    for (int command : {kViewThumbnailsCommand, kViewLargeIconsCommand, kViewSmallIconsCommand,
                        kViewListCommand, kViewDetailsCommand}) {
        if (QAction* view = action(command)) {
            view->setCheckable(true);
            views->addAction(view);
        }
    }
    if (QAction* remove = action(kRemoveSelectedCommand)) remove->setEnabled(false);
    if (QAction* clear = action(kRemoveAllCommand)) clear->setEnabled(false);
}

void CGendrakeDlg::ConnectSignals() {
    connect(surface_, &ShellSurface::resized, this, [this] { Relayout(); });
    connect(surface_, &ShellSurface::splitterDragged, this, &CGendrakeDlg::OnSplitterDragged);
    connect(surface_, &ShellSurface::splitterReleased, this, [this] {
        SaveWindowSettings();
        Relayout();
    });
    connect(list_, &MessageList::selectionChanged, this, &CGendrakeDlg::OnSelectionChanged);
    connect(list_, &MessageList::emptyChanged, this, &CGendrakeDlg::OnListEmpty);
    connect(list_, &MessageList::addFilesRequested, this, [this] { RunCommand(kAddFilesCommand); });
    connect(list_, &MessageList::addFolderRequested, this,
            [this] { RunCommand(kAddFolderCommand); });
    connect(convertPage_, &ui::CPageConvert::RenameRequested, this,
            &CGendrakeDlg::ShowRenameDialog);
    connect(convertPage_, &ui::CPageConvert::PreferredHeightChanged, this, [this] { Relayout(); });
    connect(&ui::LanguageEvents(), &ui::UiLanguageEvents::languageChanged, this,
            [this] { ApplyUiTexts(); });
    // The focused control of the settings page stays in view, with a margin.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && convertPage_->isAncestorOf(now)) {
            settingsArea_->ensureWidgetVisible(now, 0, S(8));
        }
    });
    connect(wait_, &WaitWindow::cancelRequested, this, [this] { intake_->CancelScans(); });

    // Escape never closes the window (a main window ignores it); Ctrl+A selects every entry,
    // except in a text field, which keeps its own select-all.
    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, &CGendrakeDlg::SelectAll);
    auto* remove = new QShortcut(QKeySequence::Delete, list_);
    remove->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, this, [this] { RunCommand(kRemoveSelectedCommand); });
}

bool CGendrakeDlg::initialise(const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& handOverSocket, std::string& error) {
    for (const std::filesystem::path& file : files) {
        intake_->AddPath(file, IntakeRoute::CommandLine);
    }
    bool serving = true;
    if (!handOverSocket.empty()) {
        // The server calls on its own thread; the path goes to the intake on the UI thread, and
        // nowhere once the window is gone.
        QPointer<CGendrakeDlg> self(this);
        server_ = platform::HandOverServer::Start(
            handOverSocket,
            [self](const std::filesystem::path& path) {
                PostToUiThread([self, path] {
                    if (self == nullptr || self->closed_) return;
                    self->intake_->AddPath(path, IntakeRoute::HandOver);
                    emit self->fileHandedOver(QFile::decodeName(path.c_str()));
                });
            },
            error);
        serving = server_ != nullptr;
    }
    // After the window shows: the preview and the tab order, then the crash offer.
    QTimer::singleShot(0, this, [this] {
        CreatePreview();
        SetTabOrder();
    });
    // Posted, so that the offer's dialog opens over the shown window once its loop runs.
    if (options_.crashOffer) {
        QTimer::singleShot(0, this, [this] {
            if (!closed_) options_.crashOffer(this);
        });
    }
    if (options_.loadPromotions) {
        promoWorker_ = new offers::OffersWorker(this);
        offers::StartLoadPromotions(*promoWorker_, [this](offers::PromoLoadResult result) {
            if (result.status != offers::PromoLoadResult::Status::Ready) return;
            promoOffer_ = std::make_unique<offers::PromoOffer>(std::move(result.offer));
            promotion_->setText(UiText("TODAYS_OFFER"));
            Relayout();
        });
    }
    return serving;
}

// --- Texts

QString CGendrakeDlg::OverwriteDirText() const {
    return ToQString(texts_.GetText("OVERWRITE_DIR"));
}

void CGendrakeDlg::ApplyUiTexts() {
    setWindowTitle(ToQString(texts_.GetText(kWindowTitleKey)));
    ApplyMenuTexts();
    ApplyControlTexts();
}

void CGendrakeDlg::ApplyMenuTexts() {
    const auto bar = MainMenuBar();
    for (size_t i = 0; i < bar.size() && i < menus_.size(); ++i) {
        menus_[i]->setTitle(ToQString(MenuText(texts_, bar[i])));
        for (const MenuItemSpec& item : bar[i].items) {
            if (item.IsSeparator()) continue;
            if (QAction* a = action(item.command))
                a->setText(ToQString(MenuItemText(texts_, item)));
        }
    }
}

void CGendrakeDlg::ApplyControlTexts() {
    // The destination list: the first entry in the new language, the user's folders after it.
    std::vector<std::u16string> remembered;
    for (int i = 1; i < destination_->count(); ++i) {
        remembered.push_back(ToU16String(destination_->itemText(i)));
    }
    int selection = destination_->currentIndex();
    // Typing into the box keeps the index of the entry typed over; what counts is the text.
    if (selection >= 0 && destination_->itemText(selection) != destination_->currentText()) {
        selection = -1;
    }
    std::u16string text = ToU16String(destination_->currentText());
    if (destination_->count() == 0) {
        // First fill: the stored last destination, else the next-to-source entry.
        if (!settings_.LastDir.empty()) {
            remembered.push_back(ToU16String(QFile::decodeName(settings_.LastDir.c_str())));
            text = remembered.back();
            selection = 1;
        } else {
            selection = 0;
        }
    }
    const DestinationListState state =
        RebuildDestinationList(ToU16String(OverwriteDirText()), remembered, selection, text);
    {
        QSignalBlocker block(destination_);
        destination_->clear();
        for (const std::u16string& entry : state.entries) destination_->addItem(ToQString(entry));
        if (state.selection >= 0) {
            destination_->setCurrentIndex(state.selection);
        } else {
            destination_->setCurrentIndex(-1);
            destination_->setEditText(ToQString(state.editText));
        }
    }

    for (const auto& [command, button] : tools_) {
        button->setText(ToolButtonText(texts_, command));
    }
    destinationLabel_->setText(ToQString(ControlText(texts_, kDestinationLabelControl)));
    keepStructure_->setText(ToQString(ControlText(texts_, kStructureControl)));
    browse_->setText(ToQString(ControlText(texts_, kBrowseCommand)));
    optionsButton_->setText(ToQString(ControlText(texts_, kOptionsCommand)));
    if (promoOffer_) promotion_->setText(ToQString(texts_.GetText("TODAYS_OFFER")));
    convertPage_->RetranslatePage();
    list_->RefreshTexts();
    wait_->RefreshTexts();
    UpdateFileCounter();
    UpdateStartButton();
    Relayout();
}

void CGendrakeDlg::UpdateFileCounter() {
    const std::vector<std::string> paths = ListedPaths();
    const uint64_t total = sizes_.TotalSize(paths);
    const TitleBlockTexts counter =
        FileCounterTexts(texts_, geometry_.Config().listTitleKey, paths.size(), total);
    title_->SetText(ToQString(counter.title), ToQString(counter.subtitle));
    countedFiles_ = static_cast<int>(paths.size());
    if (!running_) UpdateStartButton();
    if (layoutReady_ && !layoutBusy_ && title_->isVisible() &&
        TitleBlockNeedsRelayout(title_->width(), title_->PreferredWidth(), kLayoutDpi)) {
        Relayout();
    }
}

void CGendrakeDlg::UpdateStartButton() {
    const ShellConfig& config = geometry_.Config();
    // The arrow goes with the start caption, not with Stop.
    start_->SetIcon(running_ ? 0 : kStartGlyph);
    start_->setText(ToQString(
        StartButtonCaption(texts_, running_, countedFiles_,
                           {config.actionKeyNone, config.actionKeyOne, config.actionKeyMany})));
}

std::vector<std::string> CGendrakeDlg::ListedPaths() const {
    std::vector<std::string> paths;
    for (const std::filesystem::path& path : list_->model().Paths()) paths.push_back(path.string());
    return paths;
}

// --- Layout

void CGendrakeDlg::Relayout() {
    if (!layoutReady_ || layoutBusy_ || isMinimized()) return;
    layoutBusy_ = true;
    PlaceControls();
    layoutBusy_ = false;
}

void CGendrakeDlg::PlaceControls() {
    const ShellConfig& config = geometry_.Config();
    const int dpi = kLayoutDpi;
    const bool listEmpty = list_->model().IsEmpty();

    // Measures at compact level 0.
    for (const auto& [command, button] : tools_) button->SetIconOnly(false);
    tools_[kRemoveAllCommand]->SetIcon(0);
    ToolRowInput row;
    row.hasTitleKey = !config.listTitleKey.empty();
    row.titleWantedWidth = title_->PreferredWidth();
    row.buttonWidths = {tools_[kAddFilesCommand]->PreferredWidth(),
                        tools_[kAddFolderCommand]->PreferredWidth(),
                        tools_[kRemoveSelectedCommand]->PreferredWidth(),
                        tools_[kRemoveAllCommand]->PreferredWidth()};
    row.toolButtonsHidden = listEmpty;
    const int pageWidth = S(config.sideWidth - 24);
    const int settingsHeight = convertPage_->GetPreferredHeight(pageWidth);
    measures_ =
        MakeShellMeasures(std::max(settingsHeight, 0), ToolRowWidth(MeasureToolRow(row, dpi, true)),
                          settings_.ui_mail_preview_h, listEmpty, previewUnavailable(), dpi);
    const Size minimum = geometry_.MinimumClientSize(dpi, measures_, false);
    surface_->setMinimumSize(minimum.width, minimum.height);

    const ShellLayout& layout =
        geometry_.ComputeLayout({0, 0, surface_->width(), surface_->height()}, dpi, measures_);

    // Tool row.
    const ToolRowPlacement tools =
        PlaceToolRow(layout.listHeader, row, title_->GetPreferredHeight(), dpi);
    compactLevel_ = tools.compactLevel;
    Place(title_, tools.titleBlock, row.hasTitleKey);
    const int commands[] = {kAddFilesCommand, kAddFolderCommand, kRemoveSelectedCommand,
                            kRemoveAllCommand};
    for (int i = 0; i < 4; ++i) {
        ui::CUiPushButton* button = tools_[commands[i]];
        button->SetIconOnly(!ToolButtonShowsText(commands[i], compactLevel_));
        // Clear has no glyph of its own; as a square it takes the clear mark, so that it does
        // not stand empty.
        if (commands[i] == kRemoveAllCommand) button->SetIcon(compactLevel_ > 0 ? kClearGlyph : 0);
        Place(button, tools.buttons[i], !listEmpty);
    }

    Place(list_, layout.listPane);
    previewPlaceholder_->setGeometry(ToQRect(layout.previewPane));
    Place(settingsArea_, layout.optionsPane);
    // A page taller than the panel scrolls: it keeps the panel's width less the scroll bar and
    // its gap, and its whole height.
    const SettingsScrollPlacement scroll = PlaceSettingsPage(
        layout.optionsPane, [this](int width) { return convertPage_->GetPreferredHeight(width); },
        0, dpi);
    convertPage_->setMinimumHeight(scroll.contentHeight);
    settingsArea_->setVerticalScrollBarPolicy(scroll.contentHeight > 0 ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);

    // Bottom bar.
    BottomBarInput bar;
    bar.labelWidth = MeasuredLabelWidth(
        destinationLabel_->fontMetrics().horizontalAdvance(destinationLabel_->text()), dpi);
    bar.switchSize = {keepStructure_->PreferredWidth(), keepStructure_->GetPreferredHeight()};
    bar.showSwitch = config.showOutputSwitch;
    bar.optionsWidth = optionsButton_->PreferredWidth();
    bar.destinationBoxHeight = destination_->sizeHint().height();
    if (promoOffer_) {
        const QSize hint = promotion_->sizeHint();
        bar.promotion = Size{hint.width(), hint.height()};
    }
    const BottomBarPlacement placed =
        PlaceBottomBar(layout.outputBlock, layout.actionButton, bar, dpi);
    geometry_.SetBadge(placed.badge, config.outputStepNumber);
    Place(destinationLabel_, placed.label);
    Place(destination_, placed.destinationBox);
    Place(browse_, placed.browse);
    Place(keepStructure_, placed.structureSwitch, bar.showSwitch);
    Place(start_, placed.start);
    Place(optionsButton_, placed.options);
    Place(promotion_, placed.promotion, promoOffer_ != nullptr);

    const StatusAreaPlacement statusArea = PlaceStatusArea(layout.actionFooter, dpi);
    Place(status_, statusArea.statusLine);
    const bool progressShown = progress_->isVisibleTo(surface_) || (runner_ && runner_->running());
    progress_->setGeometry(ToQRect(statusArea.progressBar));
    progress_->setVisible(progressShown && !statusArea.progressBar.IsEmpty());

    // The preview pane.
    PreviewHost& host = *options_.previewHost;
    const bool paneShown = host.IsCreated() && !layout.previewPane.IsEmpty();
    if (host.IsCreated()) host.Move(paneShown ? ToQRect(layout.previewPane) : QRect());
    if (preview_ && paneShown != preview_->paneInUse()) {
        preview_->SetPaneInUse(paneShown);
        if (paneShown) preview_->ShowCurrentPreview();
    }

    // Every own control takes the background at its centre.
    const auto background = [this](QWidget* widget) {
        return surface_->BackgroundAt(widget->geometry().center());
    };
    title_->SetBackgroundColor(background(title_));
    for (const auto& [command, button] : tools_) button->SetBackgroundColor(background(button));
    for (ui::CUiPushButton* button : {browse_, start_, optionsButton_}) {
        button->SetBackgroundColor(background(button));
    }
    keepStructure_->SetBackgroundColor(background(keepStructure_));
    surface_->update();
}

void CGendrakeDlg::OnSplitterDragged(int mouseY, int pressOffset) {
    const ShellLayout& layout = geometry_.Layout();
    if (layout.previewPane.IsEmpty()) return;
    const int height =
        DraggedPreviewHeight(layout.splitterBar, layout.previewPane, pressOffset, mouseY);
    settings_.ui_mail_preview_h = StoredPreviewHeight(height, kLayoutDpi);
    Relayout();
    // What the layout made of it (the shell clamps the height).
    settings_.ui_mail_preview_h =
        StoredPreviewHeight(geometry_.Layout().previewPane.Height(), kLayoutDpi);
}

void CGendrakeDlg::SetTabOrder() {
    std::vector<QWidget*> order = {tools_[kAddFilesCommand],
                                   tools_[kAddFolderCommand],
                                   tools_[kRemoveSelectedCommand],
                                   tools_[kRemoveAllCommand],
                                   list_,
                                   settingsArea_,
                                   destination_,
                                   browse_,
                                   keepStructure_,
                                   start_,
                                   optionsButton_,
                                   promotion_};
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void CGendrakeDlg::FitToScreen(bool initial) {
    if (isMinimized() || isMaximized() || !layoutReady_) return;
    Relayout();
    QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int extraWidth = frame.width() - surface_->width();
    const int extraHeight = frame.height() - surface_->height();
    const Size minimum = geometry_.MinimumClientSize(kLayoutDpi, measures_, false);
    const Size preferred = geometry_.MinimumClientSize(kLayoutDpi, measures_, true);
    const QRect work = screen->availableGeometry();
    const Rect fitted = FitWindowRect(
        {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1},
        {minimum.width + extraWidth, minimum.height + extraHeight},
        Size{preferred.width + extraWidth, preferred.height + extraHeight},
        {work.left(), work.top(), work.right() + 1, work.bottom() + 1}, initial, false);
    if (fitted.Width() != frame.width() || fitted.Height() != frame.height()) {
        resize(client.width() + fitted.Width() - frame.width(),
               client.height() + fitted.Height() - frame.height());
    }
    if (fitted.left != frame.left() || fitted.top != frame.top()) move(fitted.left, fitted.top);
}

void CGendrakeDlg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!initialSized_) {
        FitToScreen(true);
        initialSized_ = true;
        Relayout();
        // A screen or DPI change lays the window out again.
        if (QWindow* window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
                WatchScreen(screen);
                Relayout();
            });
            WatchScreen(window->screen());
        }
    }
}

void CGendrakeDlg::WatchScreen(QScreen* screen) {
    disconnect(dpiWatch_);
    if (screen != nullptr) {
        dpiWatch_ =
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { Relayout(); });
    }
}

void CGendrakeDlg::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) Relayout();
}

// --- Preview

void CGendrakeDlg::CreatePreview() {
    if (closed_) return;
    const bool made =
        previewCreation_->EnsurePreview(surface_, ToQRect(geometry_.Layout().previewPane));
    if (made) {
        preview_->SetPaneInUse(false);  // the layout takes it in use when the pane shows
        if (preview_->currentMessage().empty() && !list_->model().IsEmpty()) {
            preview_->MessageAdded(list_->PathAt(0));
        }
    }
    Relayout();
}

bool CGendrakeDlg::previewUnavailable() const {
    const PreviewHost& host = *options_.previewHost;
    return !host.PreviewBuiltIn() ||
           (previewCreation_ && previewCreation_->tried() && !host.IsCreated());
}

// --- Commands

QAction* CGendrakeDlg::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

ui::CUiPushButton* CGendrakeDlg::toolButton(int command) const {
    const auto found = tools_.find(command);
    return found == tools_.end() ? nullptr : found->second;
}

void CGendrakeDlg::RunCommand(int command) {
    if (closed_) return;
    switch (command) {
        case kExitCommand:
            close();
            break;
        case kAboutCommand: {
            CAboutDlg about(texts_, this);
            about.exec();
            break;
        }
        case kSendLogMenuCommand:
            offers::SendLogToSupport(this, options_.bugReport);
            break;
        case kCheckForUpdatesMenuCommand:
            CheckForUpdates();
            break;
        case kSendFeedbackCommand:
            offers::OpenAllowedUrl(offers::FeedbackMailto());
            break;
        case kAddFilesCommand:
            AddFilesFromDialog(this, *intake_);
            break;
        case kAddFolderCommand:
            AddFolderFromPicker(this, *intake_);
            break;
        case kRemoveSelectedCommand:
            RemoveSelected();
            break;
        case kRemoveAllCommand:
            RemoveAll();
            break;
        case kBrowseCommand:
            BrowseDestination();
            break;
        case kStartCommand:
            StartOrStop();
            break;
        case kOptionsCommand:
            ShowOptions();
            break;
        case kPromotionCommand:
            ShowPromotion();
            break;
        case kViewThumbnailsCommand:
        case kViewLargeIconsCommand:
        case kViewSmallIconsCommand:
        case kViewListCommand:
        case kViewDetailsCommand:
            SetView(command);
            break;
        default:
            break;
    }
}

void CGendrakeDlg::AddListedFiles(const std::vector<std::filesystem::path>& files,
                                  IntakeRoute route) {
    if (closed_) return;
    list_->AddMessageFiles(files);
    if (MayBecomePreview(route) && !files.empty()) preview_->MessageAdded(files.front());
    UpdateFileCounter();
    UpdateButtons();
}

void CGendrakeDlg::RemoveSelected() {
    if (running_) return;
    std::vector<int> rows = list_->SelectedRows();
    // From the last row up, so that each index still names its row.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) list_->RemoveFile(*row);
    UpdateFileCounter();
    OnSelectionChanged();
}

void CGendrakeDlg::RemoveAll() {
    if (running_) return;
    list_->RemoveAllFiles();
    UpdateFileCounter();
    OnSelectionChanged();
}

void CGendrakeDlg::SelectAll() {
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        edit->selectAll();
        return;
    }
    list_->reportView()->selectAll();
    list_->iconView()->selectAll();
}

void CGendrakeDlg::OnSelectionChanged() {
    UpdateButtons();
    const std::filesystem::path current = list_->FirstSelectedPath();
    if (!current.empty()) preview_->MessageSelected(current);
}

void CGendrakeDlg::UpdateButtons() {
    const bool any = !list_->model().IsEmpty();
    const bool selected = !list_->SelectedRows().empty();
    tools_[kRemoveAllCommand]->setEnabled(any && !running_);
    tools_[kRemoveSelectedCommand]->setEnabled(selected && !running_);
    if (QAction* clear = action(kRemoveAllCommand)) clear->setEnabled(any && !running_);
    if (QAction* remove = action(kRemoveSelectedCommand)) remove->setEnabled(selected && !running_);
}

void CGendrakeDlg::OnListEmpty(bool empty) {
    if (empty) {
        preview_->ListEmptied();
        UpdateFileCounter();
    }
    UpdateButtons();
    Relayout();
}

void CGendrakeDlg::BrowseDestination() {
    const FolderPick pick =
        PickFolder(this, ToQString(texts_.GetText("SHELL_BROWSE_FOLDER")), QString());
    if (pick.result != FolderPickResult::Picked) {
        ReportFolderPickFailure(this, pick.result);
        return;
    }
    destination_->addItem(QFile::decodeName(pick.folder.c_str()));
    destination_->setCurrentIndex(destination_->count() - 1);
}

void CGendrakeDlg::StartOrStop() {
    if (runner_->running()) {
        runner_->Stop();
        return;
    }
    const std::u16string overwrite = ToU16String(OverwriteDirText());
    const Destination destination =
        Destination::FromText(ToU16String(destination_->currentText()), overwrite);
    // The page's controls are read into the record, so the run works on what they show.
    convertPage_->ApplyMailOptions();
    std::vector<std::filesystem::path> files = list_->model().Paths();
    BatchJob job = BatchJob::FromSettings(settings_, std::move(files), destination,
                                          keepStructure_->isChecked());
    runner_->Start(std::move(job), [this] { SaveWindowSettings(); });
}

void CGendrakeDlg::SetRunning(bool running) {
    running_ = running;
    if (!running) progress_->hide();
    UpdateStartButton();
    UpdateButtons();
    emit runStateChanged(running);
}

bool CGendrakeDlg::running() const { return runner_ && runner_->running(); }

bool CGendrakeDlg::workersActive() const {
    return (runner_ && runner_->workerActive()) || (intake_ && intake_->ScansRunning() > 0);
}

void CGendrakeDlg::SetView(int command) {
    MessageListView view = MessageListView::Report;
    switch (command) {
        case kViewThumbnailsCommand:
        case kViewLargeIconsCommand:
            view = MessageListView::Icon;
            break;
        case kViewSmallIconsCommand:
            view = MessageListView::SmallIcon;
            break;
        case kViewListCommand:
            view = MessageListView::List;
            break;
        default:
            break;
    }
    list_->SetViewMode(view);
    if (QAction* chosen = action(command)) chosen->setChecked(true);
}

void CGendrakeDlg::CheckForUpdates() {
    if (updateCheck_ == nullptr) updateCheck_ = new offers::UpdateCheckCommand(this);
    updateCheck_->Run();
}

void CGendrakeDlg::ShowOptions() {
    ui::COptionsDlg dialog(this);
    dialog.exec();
    // The dialog may have changed the language or the look.
    ApplyUiTexts();
}

void CGendrakeDlg::ShowRenameDialog() {
    RenameDialog dialog(settings_, this);
    if (dialog.exec() == QDialog::Accepted) SaveWindowSettings();
}

void CGendrakeDlg::ShowPromotion() {
    if (promoOffer_) offers::ShowPromotionDialog(this, *promoOffer_);
}

void CGendrakeDlg::ShowMessage(MessageKind kind, const QString& caption, const QString& text) {
    if (options_.message) {
        options_.message(kind, caption, text);
        return;
    }
    // Not modal to the caller: the run's summary and the preview's warning never hold up the
    // event loop.
    auto* box =
        new QMessageBox(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Warning,
                        caption, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// --- Closing

void CGendrakeDlg::StopWorkers() {
    // A pending question is answered Skip, the run stops and is waited for; so are the folder
    // scans, the list's summary reads and the hand-over server.
    // The stop comes first, so that the worker, once its question is answered, converts nothing
    // more.
    if (runner_) runner_->Stop();
    if (prompter_) prompter_->AnswerAllWithSkip();
    if (runner_) runner_->Shutdown();
    if (intake_) intake_->StopScans();
    if (server_) server_->Stop();
    server_.reset();
    if (list_) list_->model().StopSummaryWorker();
}

void CGendrakeDlg::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        StopWorkers();
        // A question or dialog still open (a close by signal can come while one is) ends too,
        // so that nothing holds the program up once the window is gone.
        for (QDialog* dialog : findChildren<QDialog*>()) {
            if (dialog->isVisible()) dialog->reject();
        }
        wait_->hide();
        if (preview_) preview_->Close();
        SaveWindowSettings();
    }
    event->accept();
}

void CGendrakeDlg::SaveWindowSettings() {
    pageSave_->stop();  // this save takes the page's changes too
    SaveMainWindowSettings(settings_, store_, ToU16String(destination_->currentText()),
                           ToU16String(OverwriteDirText()));
    if (options_.saveSettings) options_.saveSettings();
}

}  // namespace shell
