#pragma once
// The main window. It owns the list model, the settings, the ready flag, the
// status line and every child (the two lists, the three editor pages, the
// MPEG panel, the custom-format controls), starts up in a fixed order, routes
// each command of the menus, buttons, keys and context menus to the current
// list or page and to the command classes that call the core, and saves every
// setting by one save sequence on every way it is closed.

#include "app/CommandId.h"
#include "format/CFormatPreview.h"
#include "lists/CListHost.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "ops/CBatchRunner.h"
#include "ops/CReadyFlag.h"
#include "pages/CControlPos.h"
#include "settings/CAppSettings.h"
#include "settings/CSettingsStore.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class CBatchCommands;
class CCoverCommands;
class CBusyPump;
class CFilterBox;
class CFolderCommands;
class CFormatControls;
class CID3V1Page;
class CID3V2Page;
class CID3v1ListDlg;
class CID3v2ListDlg;
class CListDlg;
class CLyricsPage;
class CMainControls;
class CMpeginfoDlg;
class CShellRouter;
class CStatusLineView;
class CTagPage;
class CUndoCommands;
class MainDialogs;
class QTabWidget;

struct MainWindowOptions {
    // The settings file ("zell.ini" beside the program when empty).
    QString settingsFile;
    // Message boxes and dialogs; the window's own when null.
    Notifier* notifier = nullptr;
    MainDialogs* dialogs = nullptr;
};

class CPellucorDlg : public QMainWindow, public CListHost {
    Q_OBJECT
public:
    explicit CPellucorDlg(MainWindowOptions options = MainWindowOptions());
    ~CPellucorDlg() override;

    // The start-up sequence: settings, children, formats, tab, placement,
    // and, with "bAutoLoad" on, the listing of the last folder. One start
    // path (a folder, or a file whose folder is meant) is listed instead,
    // without becoming the saved folder unless it is worked in; several
    // (files and folders, as a file manager passes them) are listed
    // together.
    void Start(const QStringList& startPaths = {});

    // --- routing (the command table calls these) ---
    void RunCommand(CommandId id) override;
    int CurrentTab() const { return m_currentTab; }
    void SelectTab(int tab);
    void SwitchFocus();
    CListDlg& CurrentList() const;
    CListDlg& List(TagList list) const;
    // The tag page of the current tab; null on the Lyrics tab.
    CTagPage* CurrentPage() const;
    // A field command on the current page; nothing on the Lyrics tab.
    void PageCommand(const std::function<void(CTagPage&)>& command);
    // The preferences at a start page; true when closed with OK.
    bool ShowPreferences(int startPage);
    void ShowAbout();
    // The Exit command: the save sequence, then the window closes.
    void Exit();
    // Cancel (Escape): stops a running scan or batch, saves the settings,
    // and closes the window unless a run was stopped.
    void Cancel();

    CBatchCommands& Batch() const { return *m_batch; }
    CCoverCommands& Covers() const { return *m_covers; }
    CFolderCommands& Folders() const { return *m_folders; }
    CShellRouter& Shell() const { return *m_shell; }
    CUndoCommands& Undo() const { return *m_undo; }
    CFormatControls& Formats() const { return *m_formats; }
    CMainControls& Controls() const { return *m_controls; }
    QTabWidget* Tabs() const;
    CID3V1Page& V1Page() const { return *m_v1Page; }
    CID3V2Page& V2Page() const { return *m_v2Page; }
    CLyricsPage& LyricsPage() const { return *m_lyricsPage; }
    CStatusLine& StatusLine() { return m_statusLine; }
    CBatchRunner& Runner() { return m_runner; }
    CBusyPump& Pump() const { return *m_pump; }
    MainDialogs& Dialogs() const { return *m_dialogs; }
    CAppSettings& MutableSettings() { return m_settings; }
    // The settings file the save sequence writes.
    QString SettingsFile() const { return m_store.FilePath(); }
    bool Initialized() const { return m_initialized; }

    // --- CListHost ---
    const CAppSettings& Settings() const override { return m_settings; }
    Notifier& GetNotifier() override { return *m_notifier; }
    CFileListModel& Model() override { return model; }
    CReadyFlag& Ready() override { return m_ready; }
    void ShowMpegInfo(const structszMpgHeader& info) override;
    void FileRowsChanged(TagList list, int row) override;
    UndoRecording UndoRecordingOf() const override;

    // After a command changed records: both lists repaint, the current
    // tab's page is loaded again from its list's current row.
    void RefreshAfterCommand();
    // The records of the current list's current file, for format previews.
    PreviewFile CurrentPreviewFile() const;
    // Gives the keyboard focus to the current list.
    void FocusCurrentList();
    // Ctrl+F: the focus to the filter box, its text selected.
    void FocusFilter();
    CFilterBox& FilterBox() const { return *m_filterBox; }
    // While a filter hides rows: "Status: N of M Files" for the current list.
    void ShowFilterCount();

    CFileListModel model;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Lays the controls out again when the client area is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateChildren();
    // Menu items that depend on settings: the player Enqueue names, and
    // View HomePage only when a home page is set.
    void AdaptMenusToSettings();
    void PlaceControls();
    // The widget the template's controls are placed on.
    QWidget* Client() const;
    void SwitchTab(int newTab);
    void CarryCurrentFile(CListDlg& from, CListDlg& to);
    // Both lists show the rows the filter text matches.
    void FilterLists(const QString& text);
    // The save sequence of every close path.
    void SaveSettings();
    // The lists' column order and widths into the settings.
    void StoreColumnLayouts();

    // Set up before everything else, in this order.
    CAppSettings m_settings;
    CSettingsStore m_store;
    std::unique_ptr<Notifier> m_ownNotifier;
    Notifier* m_notifier;
    std::unique_ptr<MainDialogs> m_ownDialogs;
    MainDialogs* m_dialogs;
    CReadyFlag m_ready;
    std::unique_ptr<CStatusLineView> m_statusView;
    CStatusLine m_statusLine;
    CBatchRunner m_runner;
    std::unique_ptr<CBusyPump> m_pump;
    std::unique_ptr<CMainControls> m_controls;
    CControlPos m_layout;

    CID3V1Page* m_v1Page = nullptr;
    CID3V2Page* m_v2Page = nullptr;
    CLyricsPage* m_lyricsPage = nullptr;
    CID3v1ListDlg* m_v1List = nullptr;
    CID3v2ListDlg* m_v2List = nullptr;
    CMpeginfoDlg* m_mpegPanel = nullptr;
    CFilterBox* m_filterBox = nullptr;

    std::unique_ptr<CFormatControls> m_formats;
    std::unique_ptr<CFolderCommands> m_folders;
    std::unique_ptr<CBatchCommands> m_batch;
    std::unique_ptr<CCoverCommands> m_covers;
    std::unique_ptr<CShellRouter> m_shell;
    std::unique_ptr<CUndoCommands> m_undo;

    int m_currentTab = 0;
    bool m_initialized = false;
    QPointer<QWidget> m_savedFocus;
};
