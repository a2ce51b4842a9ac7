/*
 * The main window. It owns the model, the settings and their store, and the command objects that
 * Start creates. The constructor sets up the notifier and dialogs (taken from the options or owned
 * here), the status line, the runner and the busy pump. Start must follow it: it builds the
 * controls and menus, loads the settings, creates the pages and lists, then the command objects
 * and format controls, selects the saved tab, shows the window and lists the start paths. Tab
 * switches carry the current file between the V1 and V2 lists, whose rows share file indices.
 * Settings are saved on close, when a busy run is stopped, and through the pump's callback.
 */
#include "app/CPellucorDlg.h"

#include "app/CBatchCommands.h"
#include "app/CBusyPump.h"
#include "app/CCoverCommands.h"
#include "app/CFolderCommands.h"
#include "app/CFormatControls.h"
#include "app/CMessageBoxNotifier.h"
#include "app/CShellRouter.h"
#include "app/CStatusLineView.h"
#include "app/CUndoCommands.h"
#include "app/CWindowDialogs.h"
#include "app/CommandTable.h"
#include "app/DialogUnits.h"
#include "app/MainControls.h"
#include "app/WindowPlacement.h"
#include "lists/CFilterBox.h"
#include "lists/CID3v1ListDlg.h"
#include "lists/CID3v2ListDlg.h"
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/CLyricsPage.h"
#include "pages/CMpeginfoDlg.h"
#include "shell/EnqueueRuns.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMinimumWidth = 767;
constexpr int kMinimumHeight = 576;
}  // namespace

// Several initializers read members set earlier in this list (m_notifier, then m_dialogs, which
// reads *m_notifier), so the declaration order must match; an injected notifier or dialogs object
// means none is owned.
CPellucorDlg::CPellucorDlg(MainWindowOptions options)
    : m_ownNotifier(options.notifier ? nullptr : std::make_unique<CMessageBoxNotifier>(this)),
      m_notifier(options.notifier ? options.notifier : m_ownNotifier.get()),
      m_ownDialogs(options.dialogs ? nullptr : std::make_unique<CWindowDialogs>(this, *m_notifier)),
      m_dialogs(options.dialogs ? options.dialogs : m_ownDialogs.get()),
      m_statusView(std::make_unique<CStatusLineView>()),
      m_statusLine(m_statusView.get()),
      m_runner(model, m_ready, m_statusLine, *m_notifier),
      m_pump(std::make_unique<CBusyPump>([this] { SaveSettings(); })),
      m_controls(std::make_unique<CMainControls>())
{
    setWindowTitle(QStringLiteral("Quorvel"));
    setObjectName(QStringLiteral("Quorvel"));
    setAccessibleName(QStringLiteral("Quorvel"));
    // A settings file named in the options replaces the default path.
    m_store.Load(options.settingsFile.isEmpty() ? SettingsFilePath() : options.settingsFile);
    // After a batch walk the lists and editor are refreshed; between files the pump runs, and its
    // result is returned to the runner.
    m_runner.hooks.walked = [this] { RefreshAfterCommand(); };
    m_runner.hooks.betweenFiles = [this] { return m_pump->Pump(); };
}

CPellucorDlg::~CPellucorDlg() = default;

void CPellucorDlg::Start(const QStringList& startPaths)
{
    // The controls of the template, the menus, then every setting at once.
    CreateControls();
    m_settings.Load(m_store);
    // A damaged saved value is kept in 0..2: 7 opens Lyrics, and -1 opens ID3v1.1.
    m_settings.currentTab = std::clamp(m_settings.currentTab, 0, 2);
    // Set again after Preferences is accepted.
    m_runner.preserveTime = m_settings.preserveTime;
    CreateChildren();
    PlaceControls();

    // Created after CreateChildren; the cover commands wire the ID3v2.x page's cover view, which
    // must exist by then.
    m_folders = std::make_unique<CFolderCommands>(*this);
    m_batch = std::make_unique<CBatchCommands>(*this);
    m_covers = std::make_unique<CCoverCommands>(*this);
    m_shell = std::make_unique<CShellRouter>(*this);
    m_undo = std::make_unique<CUndoCommands>(*this);
    // Possible only once m_undo exists; the runner records nothing before this line.
    m_runner.undo = m_undo->Recording();
    // The menus holding Undo say what it takes back when they open.
    for (QObject* holder : CommandAction(*this, CommandId::Undo)->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            connect(menu, &QMenu::aboutToShow, this, [this] { m_undo->RefreshAction(); });
    }
    m_undo->RefreshAction();
    // AdaptMenusToSettings asks m_shell for the home page, so it must come after m_shell is
    // created.
    AdaptMenusToSettings();

    m_layout.AttachParent(Client());
    m_controls->RegisterAnchors(m_layout);

    // The callbacks read m_currentTab, the lists and m_settings at call time, not now.
    m_formats = std::make_unique<CFormatControls>(
        CFormatControls::Widgets{m_controls->Get<QCheckBox>(idUseNameFormat),
                                 m_controls->Get<QComboBox>(idNameFormats),
                                 m_controls->Get<QCheckBox>(idUseDirFormat),
                                 m_controls->Get<QComboBox>(idDirFormats)},
        *m_notifier, *m_dialogs, [this] { return CurrentPage(); },
        [this] { return CurrentPreviewFile(); }, [this] { return m_settings.currentDir; });
    // Must be loaded before SwitchTab, which calls LeavePage and EnterPage on m_formats.
    m_formats->Load(m_store);

    // The saved tab, with the tab switch run for it even when it is tab 0.
    Tabs()->setCurrentIndex(m_settings.currentTab);
    SwitchTab(m_settings.currentTab);
    connect(Tabs(), &QTabWidget::currentChanged, this, &CPellucorDlg::SwitchTab);

    // From here SaveSettings writes, SwitchTab moves focus, and client resizes reposition the
    // controls.
    m_initialized = true;
    ShowCheckedStates(*this);
    RestorePlacement(*this, m_settings.placement);
    show();
    repaint();

    // More than one path lists exactly those paths; one file lists its folder with that file
    // current; one folder lists that folder; none lists currentDir through Refresh when auto-load
    // is on.
    if (startPaths.size() > 1) {
        m_folders->ListStartTargets(startPaths);
    } else if (!startPaths.isEmpty()) {
        const QFileInfo start(startPaths.first());
        if (start.isFile())
            m_folders->ListStartFolder(start.absolutePath(), start.absoluteFilePath());
        else
            m_folders->ListStartFolder(start.absoluteFilePath());
    } else if (m_settings.autoLoad) {
        m_folders->Refresh();
    }
}

void CPellucorDlg::CreateControls()
{
    // The client area scrolls only on a screen too small for its design.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    m_controls->Build(client);
    scroll->setWidget(client);
    setCentralWidget(scroll);
    // The filter catches the client's resizes for the anchor layout.
    client->installEventFilter(this);
    BuildMenus(menuBar(), *this);
    // Each template button that carries a command runs it through RunCommand, the same way the
    // menus do.
    for (const TemplateControl& item : MainWindowControls()) {
        if (item.command == CommandId::None)
            continue;
        const CommandId id = item.command;
        connect(m_controls->Get<QPushButton>(item.id), &QPushButton::clicked, this, [this, id] { RunCommand(id); });
    }
    m_statusView->Attach(m_controls->Get<QGroupBox>(idStatusGroup), m_controls->Get<QProgressBar>(idProgress),
                         m_controls->Get<QLabel>(idPercent));
}

void CPellucorDlg::PlaceControls()
{
    QWidget* client = Client();
    m_controls->Place(client, DialogUnits(font()));
    // The designed size holds every control; the window gets no smaller,
    // unless the screen is smaller still.
    const QSize designed = client->minimumSize();
    // For a design of 700x500 with a 20-pixel menu bar, the size becomes 767x576, then is cut down
    // to the screen's available area.
    QSize wanted(std::max(kMinimumWidth, designed.width()),
                 std::max(kMinimumHeight, designed.height() + menuBar()->sizeHint().height()));
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    setMinimumSize(wanted);
    resize(wanted);
}

QWidget* CPellucorDlg::Client() const
{
    // Relies on CreateControls having set a scroll area as the central widget.
    return static_cast<QScrollArea*>(centralWidget())->widget();
}

void CPellucorDlg::CreateChildren()
{
    QTabWidget* tabs = Tabs();
    m_v1Page = new CID3V1Page(*this);
    m_v2Page = new CID3V2Page(*this);
    m_lyricsPage = new CLyricsPage;
    // The order of addTab gives tab indexes 0, 1 and 2, which m_currentTab and CurrentPage use.
    tabs->addTab(m_v1Page, QStringLiteral("ID3v1.1"));
    tabs->addTab(m_v2Page, QStringLiteral("ID3v2.x"));
    tabs->addTab(m_lyricsPage, QStringLiteral("Lyrics"));

    auto* mpegGroup = m_controls->Get<QGroupBox>(idMpegGroup);
    m_mpegPanel = new CMpeginfoDlg(mpegGroup);
    auto* mpeg = new QVBoxLayout(mpegGroup);
    mpeg->setContentsMargins(4, 0, 4, 2);
    mpeg->addWidget(m_mpegPanel);

    auto* listGroup = m_controls->Get<QGroupBox>(idListGroup);
    m_filterBox = new CFilterBox(listGroup);
    m_v1List = new CID3v1ListDlg(*this, *m_v1Page, listGroup);
    m_v2List = new CID3v2ListDlg(*this, *m_v2Page, *m_lyricsPage, listGroup);
    auto* lists = new QVBoxLayout(listGroup);
    lists->setContentsMargins(4, 4, 4, 4);
    lists->addWidget(m_filterBox);
    lists->addWidget(m_v1List);
    lists->addWidget(m_v2List);
    // Only one list shows at a time; SwitchTab shows the working list for the current tab.
    m_v2List->hide();
    connect(m_filterBox, &CFilterBox::filterChanged, this, &CPellucorDlg::FilterLists);
    connect(m_filterBox, &CFilterBox::escapedEmpty, this, &CPellucorDlg::FocusCurrentList);
    connect(m_filterBox, &CFilterBox::focused, this, [this] { CurrentList().PrepareFilter(); });
    // The saved column order and widths are applied to each list before the window is shown.
    for (CListDlg* list : {static_cast<CListDlg*>(m_v1List), static_cast<CListDlg*>(m_v2List)}) {
        ListSettings& saved = list->List() == TagList::V1 ? m_settings.v1 : m_settings.v2;
        list->ApplyColumnLayout(saved.colOrder, saved.colWidth);
    }
}

void CPellucorDlg::AdaptMenusToSettings()
{
    QString player = PlayerName(m_settings.enqueueCommand);
    // Each '&' is doubled so it shows literally, not as a shortcut mark; for example, "A&B"
    // becomes "A&&B".
    player.replace(QLatin1Char('&'), QLatin1String("&&"));
    CommandAction(*this, CommandId::Enqueue)->setText(QStringLiteral("En&queue in %1\tCtrl+Q").arg(player));
    for (const CListDlg* list : {&List(TagList::V1), &List(TagList::V2)}) {
        for (QAction* action : list->ContextMenu()->actions()) {
            // The context-menu actions are found by the CommandId stored in their data.
            if (action->data().toInt() == int(CommandId::Enqueue))
                action->setText(QStringLiteral("Enqueue in %1").arg(player));
        }
    }
    // The home-page command is shown only when the shell commands have one.
    CommandAction(*this, CommandId::ViewHomePage)->setVisible(m_shell->Commands().HasHomePage());
}

QTabWidget* CPellucorDlg::Tabs() const
{
    return m_controls->Get<QTabWidget>(idTabs);
}

CListDlg& CPellucorDlg::CurrentList() const
{
    return List(WorkingListForTab(m_currentTab));
}

CListDlg& CPellucorDlg::List(TagList list) const
{
    if (list == TagList::V1)
        return *m_v1List;
    return *m_v2List;
}

CTagPage* CPellucorDlg::CurrentPage() const
{
    // The Lyrics tab, or any other index, gives no tag page.
    switch (m_currentTab) {
    case 0:
        return m_v1Page;
    case 1:
        return m_v2Page;
    default:
        return nullptr;
    }
}

void CPellucorDlg::PageCommand(const std::function<void(CTagPage&)>& command)
{
    if (CTagPage* page = CurrentPage())
        command(*page);
}

void CPellucorDlg::RunCommand(CommandId id)
{
    const CommandEntry* entry = FindCommand(id);
    // An unknown id, or an entry with no handler, runs nothing, but the check marks are still
    // refreshed.
    if (entry && entry->handler)
        entry->handler(*this);
    // A command may change what a check mark in the menus shows.
    ShowCheckedStates(*this);
}

void CPellucorDlg::SelectTab(int tab)
{
    // Selecting the tab already shown emits no change, so SwitchTab is run directly and the tab's
    // setup repeats.
    if (Tabs()->currentIndex() == tab)
        SwitchTab(tab);
    else
        Tabs()->setCurrentIndex(tab);
}

void CPellucorDlg::SwitchTab(int newTab)
{
    const int oldTab = m_currentTab;
    // Read before m_currentTab changes, so this is the page being left.
    CTagPage* oldPage = CurrentPage();
    m_formats->LeavePage(oldPage);

    // Leaving tab 0 hides the V1 list; entering tab 0 hides the V2 list; a move between tabs 1 and
    // 2 hides neither.
    if (oldTab == 0)
        m_v1List->hide();
    else if (newTab == 0)
        m_v2List->hide();
    m_v2List->setShownEditor(newTab);

    // Leaving tab 0 carries the file from V1 to V2, and entering it carries the file back; when
    // both tabs are 0, both calls run.
    if (oldTab == 0)
        CarryCurrentFile(*m_v1List, *m_v2List);
    if (newTab == 0)
        CarryCurrentFile(*m_v2List, *m_v1List);

    // Updated before CurrentList, so it names the new tab's list.
    m_currentTab = newTab;
    CListDlg& list = CurrentList();
    list.show();
    list.LoadEditorFromRow(list.currentRow());
    m_formats->EnterPage(CurrentPage());
    ShowFilterCount();
    if (m_initialized)
        FocusCurrentList();
}

void CPellucorDlg::CarryCurrentFile(CListDlg& from, CListDlg& to)
{
    // The same file by its full path, so that files of one name in different
    // folders are told apart, however each list is sorted.
    const int row = from.currentRow();
    // A row that is out of range gives -1 as the target row.
    const int target = row >= 0 && row < model.RowCount(from.List())
        ? model.FindRowByPath(to.List(), model.RowPath(from.List(), row).filePath)
        : -1;
    // Selection tracking is off only while the target row is set.
    to.setTrackSelection(false);
    to.MakeCurrent(target);
    to.setTrackSelection(true);
}

PreviewFile CPellucorDlg::CurrentPreviewFile() const
{
    const CListDlg& list = CurrentList();
    const int row = list.currentRow();
    // No current row gives an empty preview file.
    if (row < 0 || row >= model.RowCount(list.List()))
        return {};
    // Both records of the file: its rows in the two lists share its index.
    const size_t file = size_t(model.FileIndex(list.List(), row));
    return {&model.v1Tags[file], &model.v2Tags[file]};
}

void CPellucorDlg::FocusCurrentList()
{
    CurrentList().View()->setFocus();
}

void CPellucorDlg::FocusFilter()
{
    m_filterBox->FocusBox();
}

void CPellucorDlg::FilterLists(const QString& text)
{
    // Read before the new filter is applied; clearing the filter on the current list resets the
    // status line.
    const bool wasFiltered = m_v1List->Filtered() || m_v2List->Filtered();
    m_v1List->SetFilter(text);
    m_v2List->SetFilter(text);
    if (wasFiltered && !CurrentList().Filtered())
        m_statusLine.ShowStatus(QStringLiteral("Status:"));
    ShowFilterCount();
}

void CPellucorDlg::ShowFilterCount()
{
    const CListDlg& list = CurrentList();
    // The count "shown of total" appears only while the current list is filtered.
    if (list.Filtered())
        m_statusLine.ShowShownFiles(list.ShownRowCount(), model.RowCount(list.List()));
}

void CPellucorDlg::SwitchFocus()
{
    QWidget* listView = CurrentList().View();
    // On the Lyrics tab the "page" is its text box.
    QWidget* page = m_currentTab == 2 ? static_cast<QWidget*>(m_lyricsPage->TextBox()) : CurrentPage();
    // Each press moves focus between the list and the page, keeping m_savedFocus as the page
    // control to return to. The first press goes to the page (or the list if the page is
    // disabled). From the page, it goes to the list after saving the control that had focus. From
    // a list, it returns to the saved control when that is still enabled on the current page,
    // otherwise to the page.
    auto onPage = [&](QWidget* w) { return w && w->isEnabled() && (w == page || page->isAncestorOf(w)); };
    auto focusPage = [&] {
        if (page->isEnabled())
            page->setFocus();
    };
    QWidget* focused = focusWidget();
    if (!m_savedFocus) {
        if (page->isEnabled())
            page->setFocus();
        else
            listView->setFocus();
        m_savedFocus = focusWidget();
    } else if (focused != m_v1List->View() && focused != m_v2List->View()) {
        if (!onPage(focused))
            focusPage();
        m_savedFocus = focusWidget();
        listView->setFocus();
    } else if (onPage(m_savedFocus)) {
        m_savedFocus->setFocus();
    } else {
        focusPage();
    }
}

void CPellucorDlg::StoreColumnLayouts()
{
    // Copies each list's current column order and widths into the settings.
    for (CListDlg* list : {static_cast<CListDlg*>(m_v1List), static_cast<CListDlg*>(m_v2List)}) {
        ListSettings& saved = list->List() == TagList::V1 ? m_settings.v1 : m_settings.v2;
        saved.colOrder = list->ColumnOrder();
        saved.colWidth = list->ColumnWidths();
    }
}

bool CPellucorDlg::ShowPreferences(int startPage)
{
    // The dialog starts from the column layouts as they are on screen now.
    StoreColumnLayouts();
    const PreferencesOutcome outcome = m_dialogs->EditPreferences(
        m_settings, startPage, m_v1List->ListClientWidth(), m_v2List->ListClientWidth());
    if (!outcome.accepted)
        return false;
    // The runner takes the preserve-time setting and the undo recording again.
    m_runner.preserveTime = m_settings.preserveTime;
    m_runner.undo = m_undo->Recording();
    if (outcome.v1ColumnsChanged)
        m_v1List->ApplyColumnLayout(m_settings.v1.colOrder, m_settings.v1.colWidth);
    if (outcome.v2ColumnsChanged)
        m_v2List->ApplyColumnLayout(m_settings.v2.colOrder, m_settings.v2.colWidth);
    m_v1List->RepaintRows();
    m_v2List->RepaintRows();
    return true;
}

void CPellucorDlg::ShowAbout()
{
    m_dialogs->ShowAbout();
}

void CPellucorDlg::ShowMpegInfo(const structszMpgHeader& info)
{
    m_mpegPanel->ShowInfo(info);
}

void CPellucorDlg::FileRowsChanged(TagList list, int row)
{
    // The other list repaints the same file, found by its shared file index.
    List(list == TagList::V1 ? TagList::V2 : TagList::V1).RepaintFile(model.FileIndex(list, row));
}

UndoRecording CPellucorDlg::UndoRecordingOf() const
{
    // Before Start creates m_undo, a default recording is returned.
    return m_undo ? m_undo->Recording() : UndoRecording{};
}

void CPellucorDlg::RefreshAfterCommand()
{
    if (m_undo)
        m_undo->RefreshAction();
    m_v1List->RepaintRows();
    m_v2List->RepaintRows();
    CListDlg& list = CurrentList();
    // Reloads the editor, so it shows the current file as the command left it.
    list.LoadEditorFromRow(list.currentRow());
}

void CPellucorDlg::Exit()
{
    close();
}

void CPellucorDlg::Cancel()
{
    // While a scan or batch is running, a stop is requested, the settings are saved and the window
    // stays open.
    if (m_pump->Running()) {
        // A scan or batch stops between two files; the window stays open.
        m_pump->RequestStop();
        SaveSettings();
        return;
    }
    close();
}

void CPellucorDlg::closeEvent(QCloseEvent* event)
{
    // Closing during a run only requests a stop and ignores the close; a later close, once the run
    // has ended, closes the window.
    if (m_pump->Running()) {
        m_pump->RequestStop();
        SaveSettings();
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

void CPellucorDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape cancels; with a modifier it takes the normal key path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Cancel();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool CPellucorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes before Start finishes are not passed to the anchor layout.
    if (watched == Client() && event->type() == QEvent::Resize && m_initialized)
        m_layout.RepositionControls();
    return QMainWindow::eventFilter(watched, event);
}

void CPellucorDlg::SaveSettings()
{
    // Before Start finishes nothing is written; the pages and lists read below may not exist yet.
    if (!m_initialized)
        return;
    m_settings.placement = PlacementOf(*this);
    StoreColumnLayouts();
    m_settings.currentTab = m_currentTab;
    m_settings.v1.tagBoxes = m_v1Page->TagBoxes();
    m_settings.v2.tagBoxes = m_v2Page->TagBoxes();
    // The custom formats are written into the same store through the callback.
    m_settings.Save(m_store, [this](CSettingsStore& store) { SaveCustomFormats(store, m_formats->Formats()); });
    // A failed write is reported with the file's path; the window carries on.
    if (!m_store.Save())
        m_notifier->Inform(QStringLiteral("The settings could not be saved to \"%1\".").arg(m_store.FilePath()));
}
