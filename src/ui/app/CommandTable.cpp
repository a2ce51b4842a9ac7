/*
 * Defines the main window's command table and turns it into menus and shortcuts. MainCommands
 * holds one static entry per command id, in menu order. BuildMenus walks it once, creates
 * top-level menus and submenus when it first meets them, and makes one QAction for each entry that
 * has a menu or keys; the action is named from its id and connected to the window's RunCommand.
 * CommandAction finds those actions again by that name, so ShowCheckedStates, which copies each
 * checkable entry's state onto its action, only reaches actions that BuildMenus has already made.
 * FindCommand looks an id up in the same table.
 */
#include "app/CommandTable.h"

#include "app/CBatchCommands.h"
#include "app/CCoverCommands.h"
#include "app/CFolderCommands.h"
#include "app/CFormatControls.h"
#include "app/CPellucorDlg.h"
#include "app/CShellRouter.h"
#include "app/CUndoCommands.h"
#include "lists/CListDlg.h"
#include "pages/CTagPage.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using W = CPellucorDlg;
using C = CommandId;

// Each combination becomes a separate one-key sequence, so a command gets alternative shortcuts.
// For example, Play gets Ctrl+Return and the keypad's Ctrl+Enter, not a two-key chord.
QList<QKeySequence> Keys(std::initializer_list<QKeyCombination> combos)
{
    QList<QKeySequence> keys;
    for (QKeyCombination combo : combos)
        keys.append(QKeySequence(combo));
    return keys;
}

// For example, OpenDirectory (32813) gives "command32813". BuildMenus names each action this way
// and CommandAction searches by the same name, so the two must stay in step.
QString CommandObjectName(CommandId id)
{
    return QStringLiteral("command%1").arg(int(id));
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Qt adds the keypad modifier to keys typed on the numeric keypad, so keypad Enter and digits need
// this separate form to match.
constexpr Qt::KeyboardModifiers kCtrlPad = Qt::ControlModifier | Qt::KeypadModifier;

}  // namespace

const std::vector<CommandEntry>& MainCommands()
{
    // A function-local static, so it is built once on the first call. Order matters: it fixes the
    // order of the menu bar and of the items in each menu. Entries with no menu and no keys, such
    // as the context-menu ids, stay in the table, so FindCommand still finds them.
    static const std::vector<CommandEntry> table = {
        // File
        {C::OpenDirectory, "&File", nullptr, "&Open Directory...\tCtrl+O", Keys({kCtrl | Qt::Key_O}), false,
         [](W& w) { w.Folders().Directory(); }},
        {C::Play, "&File", nullptr, "&Play\tCtrl+Enter", Keys({kCtrl | Qt::Key_Return, kCtrlPad | Qt::Key_Enter}),
         true, [](W& w) { w.Shell().Play(); }},
        {C::Enqueue, "&File", nullptr, "En&queue in Winamp\tCtrl+Q", Keys({kCtrl | Qt::Key_Q}), false,
         [](W& w) { w.Shell().Enqueue(); }},
        {C::OpenFileLocation, "&File", nullptr, "Open File &Location\tCtrl+L", Keys({kCtrl | Qt::Key_L}), false,
         [](W& w) { w.Shell().OpenFileLocation(); }},
        {C::RenameFile, "&File", nullptr, "&Rename File\tF2 or Ctrl+R", Keys({Qt::Key_F2, kCtrl | Qt::Key_R}), true,
         [](W& w) { w.Batch().RenameFiles(); }},
        {C::DeleteFile, "&File", nullptr, "&Delete File\tF9", Keys({Qt::Key_F9}), false,
         [](W& w) { w.Shell().DeleteFiles(); }},
        {C::Exit, "&File", nullptr, "&Exit\t Alt+F4", {}, true, [](W& w) { w.Exit(); }},
        // Edit
        {C::Undo, "&Edit", nullptr, "&Undo\tCtrl+Z", Keys({kCtrl | Qt::Key_Z}), false,
         [](W& w) { w.Undo().UndoNewest(); }},
        {C::UndoHistory, "&Edit", nullptr, "Undo &History...", {}, false, [](W& w) { w.Undo().ShowHistory(); }},
        {C::WriteTags, "&Edit", nullptr, "&Write Tags\tF3 or Ctrl+W", Keys({Qt::Key_F3, kCtrl | Qt::Key_W}), true,
         [](W& w) { w.Batch().WriteTags(); }},
        {C::RemoveTags, "&Edit", nullptr, "Re&move Tags\tCtrl+Del", Keys({kCtrl | Qt::Key_Delete}), false,
         [](W& w) { w.Batch().RemoveTags(); }},
        {C::CorrectCase, "&Edit", nullptr, "Correct &Case", {}, true,
         [](W& w) { w.PageCommand(&CTagPage::ApplyCase); }},
        {C::EmptyFields, "&Edit", nullptr, "&Empty", {}, false, [](W& w) { w.PageCommand(&CTagPage::ClearFields); }},
        {C::SelectAllFields, "&Edit", nullptr, "Select &All Fields", {}, false,
         [](W& w) { w.PageCommand([](CTagPage& p) { p.SetAllChecks(true); }); }},
        {C::SelectNoFields, "&Edit", nullptr, "Select &None of the Fields", {}, false,
         [](W& w) { w.PageCommand([](CTagPage& p) { p.SetAllChecks(false); }); }},
        {C::InvertFieldSelection, "&Edit", nullptr, "&Invert Field Selection", {}, false,
         [](W& w) { w.PageCommand(&CTagPage::InvertChecks); }},
        {C::SelectAllFiles, "&Edit", nullptr, "Select All Files\tCtrl+A", Keys({kCtrl | Qt::Key_A}), true,
         [](W& w) { w.CurrentList().SelectAll(); }},
        {C::InvertFileSelection, "&Edit", nullptr, "Invert Selection\tCtrl+I", Keys({kCtrl | Qt::Key_I}), false,
         [](W& w) { w.CurrentList().InvertSelection(); }},
        // View
        {C::ShowID3v1Tab, "&View", nullptr, "ID3v&1.1\tCtrl+1", Keys({kCtrl | Qt::Key_1, kCtrlPad | Qt::Key_1}),
         false, [](W& w) { w.SelectTab(0); }},
        {C::ShowID3v2Tab, "&View", nullptr, "ID3v&2.x\tCtrl+2", Keys({kCtrl | Qt::Key_2, kCtrlPad | Qt::Key_2}),
         false, [](W& w) { w.SelectTab(1); }},
        {C::ShowLyricsTab, "&View", nullptr, "&Lyrics\tCtrl+3", Keys({kCtrl | Qt::Key_3, kCtrlPad | Qt::Key_3}),
         false, [](W& w) { w.SelectTab(2); }},
        {C::SwitchWindowFocus, "&View", nullptr, "Switch Window Focus\tF4", Keys({Qt::Key_F4}), true,
         [](W& w) { w.SwitchFocus(); }},
        {C::Refresh, "&View", nullptr, "&Refresh\tF5", Keys({Qt::Key_F5}), true, [](W& w) { w.Folders().Refresh(); }},
        {C::IncludeSubfolders, "&View", nullptr, "Include &Subfolders", {}, false,
         [](W& w) { w.Folders().ToggleSubfolders(); }, [](const W& w) { return w.Settings().recurse; }},
        {C::FocusFilter, "&View", nullptr, "&Filter\tCtrl+F", Keys({kCtrl | Qt::Key_F}), false,
         [](W& w) { w.FocusFilter(); }},
        // Tools
        {C::CopyV1ToV2, "&Tools", nullptr, "Copy ID3v1.1----> ID3v&2.x\tF6", Keys({Qt::Key_F6}), false,
         [](W& w) { w.Batch().CopyTags(true); }},
        {C::CopyV2ToV1, "&Tools", nullptr, "Copy ID3v&1.1<---- ID3v2.x\tF7", Keys({Qt::Key_F7}), false,
         [](W& w) { w.Batch().CopyTags(false); }},
        {C::SynchronizeTags, "&Tools", nullptr, "&Synchronize Tags\tF8", Keys({Qt::Key_F8}), false,
         [](W& w) { w.Batch().SynchronizeTags(); }},
        {C::CleanFilenames, "&Tools", nullptr, "Clean File&names\tCtrl+N", Keys({kCtrl | Qt::Key_N}), true,
         [](W& w) { w.Batch().CleanFilenames(); }},
        {C::CorrectCaseOfTags, "&Tools", nullptr, "Correct Case of &Tags\tCtrl+T", Keys({kCtrl | Qt::Key_T}), false,
         [](W& w) { w.Batch().CorrectCaseOfTags(); }},
        {C::CleanID3v1Tags, "&Tools", nullptr, "Clean ID3v1.1 Tags\tCtrl+K", Keys({kCtrl | Qt::Key_K}), false,
         [](W& w) { w.Batch().CleanID3v1Tags(); }},
        {C::ReplaceInFields, "&Tools", nullptr, "&Replace...\tCtrl+H", Keys({kCtrl | Qt::Key_H}), false,
         [](W& w) { w.Batch().ReplaceInFields(); }},
        {C::NumberTracks, "&Tools", nullptr, "N&umber Tracks...", {}, false, [](W& w) { w.Batch().NumberTracks(); }},
        {C::CreateDirectory, "&Tools", nullptr, "&Create Directory", {}, true,
         [](W& w) { w.Batch().CreateDirectories(); }},
        {C::ExportData, "&Tools", nullptr, "&Export Data...", {}, false, [](W& w) { w.Batch().ExportData(); }},
        {C::LookupArtist, "&Tools", "&View Allmusic Info for", "&Artist", {}, true,
         [](W& w) { w.Shell().Lookup(LookupKind::Artist); }},
        {C::LookupAlbum, "&Tools", "&View Allmusic Info for", "Al&bum", {}, false,
         [](W& w) { w.Shell().Lookup(LookupKind::Album); }},
        {C::LookupTitle, "&Tools", "&View Allmusic Info for", "&Title/Song", {}, false,
         [](W& w) { w.Shell().Lookup(LookupKind::Title); }},
        {C::RemoveNonID3Tags, "&Tools", nullptr, "Remove All &Non-ID3 Tags\tCtrl+Shift+Del",
         Keys({kCtrl | Qt::ShiftModifier | Qt::Key_Delete}), true, [](W& w) { w.Batch().RemoveNonID3Tags(); }},
        {C::SetCoversFromFolderImages, "&Tools", "Cover &Art", "Set Cover from &Folder Image", {}, true,
         [](W& w) { w.Covers().SetFromFolderImages(); }},
        {C::ExtractCoversToFolders, "&Tools", "Cover &Art", "&Extract Covers to Folders", {}, false,
         [](W& w) { w.Covers().ExtractToFolders(); }},
        {C::RemoveCovers, "&Tools", "Cover &Art", "&Remove Covers", {}, false, [](W& w) { w.Covers().RemoveCovers(); }},
        // Options
        {C::UseFilenameFormat, "&Options", nullptr, "Use &Filename Format", {}, false,
         [](W& w) { w.Formats().ToggleUseNameFormat(); }},
        {C::UseDirectoryFormat, "&Options", nullptr, "Use &Directory Format", {}, false,
         [](W& w) { w.Formats().ToggleUseDirFormat(); }},
        {C::FormatOptions, "&Options", nullptr, "Format &Options", {}, false,
         [](W& w) { w.Formats().ShowOptions(); }},
        {C::ExportTagsOptions, "&Options", nullptr, "&Export Tags Options", {}, true,
         [](W& w) { w.ShowPreferences(w.CurrentTab() == 0 ? 3 : 4); }},
        {C::CorrectCaseOptions, "&Options", nullptr, "&Correct Case Options", {}, false,
         [](W& w) { w.ShowPreferences(7); }},
        {C::CopyTagsOptions, "&Options", nullptr, "Copy &Tags Options", {}, false,
         [](W& w) { w.ShowPreferences(9); }},
        {C::ProgramPreferences, "&Options", nullptr, "Program &Preferences...", {}, true,
         [](W& w) { w.ShowPreferences(w.CurrentTab() == 0 ? 5 : 6); }},
        // Help
        {C::UserGuide, "&Help", nullptr, "&User Guide\tF1", Keys({Qt::Key_F1}), false,
         [](W& w) { w.Shell().Help(); }},
        {C::ViewHomePage, "&Help", nullptr, "&View HomePage", {}, false, [](W& w) { w.Shell().ViewHomePage(); }},
        {C::About, "&Help", nullptr, "&About Quorvel", {}, false, [](W& w) { w.ShowAbout(); }},
        // Ctrl+4: in the accelerator table, without a handler.
        {C::NoCommand4, nullptr, nullptr, "", Keys({kCtrl | Qt::Key_4, kCtrlPad | Qt::Key_4}), false, nullptr},
        // The lists' context menu: the same commands under their own ids.
        {C::ContextWriteTags, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().WriteTags(); }},
        {C::ContextRemoveTags, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().RemoveTags(); }},
        {C::ContextRemoveNonID3Tags, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().RemoveNonID3Tags(); }},
        {C::ContextCleanFilenames, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().CleanFilenames(); }},
        {C::ContextCopyV1ToV2, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().CopyTags(true); }},
        {C::ContextCopyV2ToV1, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().CopyTags(false); }},
        {C::ContextSynchronizeTags, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().SynchronizeTags(); }},
        {C::ContextSelectAllItems, nullptr, nullptr, "", {}, false, [](W& w) { w.CurrentList().SelectAll(); }},
        {C::ContextInvertSelection, nullptr, nullptr, "", {}, false,
         [](W& w) { w.CurrentList().InvertSelection(); }},
        {C::ContextRefreshList, nullptr, nullptr, "", {}, false, [](W& w) { w.Folders().Refresh(); }},
        {C::ContextExportData, nullptr, nullptr, "", {}, false, [](W& w) { w.Batch().ExportData(); }},
        {C::ContextLookupArtist, nullptr, nullptr, "", {}, false, [](W& w) { w.Shell().Lookup(LookupKind::Artist); }},
        {C::ContextLookupAlbum, nullptr, nullptr, "", {}, false, [](W& w) { w.Shell().Lookup(LookupKind::Album); }},
        {C::ContextLookupTitle, nullptr, nullptr, "", {}, false, [](W& w) { w.Shell().Lookup(LookupKind::Title); }},
        {C::ContextPreferences, nullptr, nullptr, "", {}, false,
         [](W& w) { w.ShowPreferences(w.CurrentTab() == 0 ? 5 : 6); }},
    };
    // The table lives until the program ends, so the references and pointers that MainCommands and
    // FindCommand hand out stay valid.
    return table;
}

// Linear search that returns the first entry with a matching id. It returns nullptr for an id that
// is not in the table, such as CommandId::None.
const CommandEntry* FindCommand(CommandId id)
{
    for (const CommandEntry& entry : MainCommands()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Only direct children are searched, which matches BuildMenus parenting each action to the window.
// It returns null before BuildMenus runs and for entries that got no action, such as the
// context-menu ids.
QAction* CommandAction(const QWidget& window, CommandId id)
{
    return window.findChild<QAction*>(CommandObjectName(id), Qt::FindDirectChildrenOnly);
}

void BuildMenus(QMenuBar* bar, CPellucorDlg& window)
{
    // Menus are keyed by name, so the first entry naming a menu creates it, and later entries
    // append to it. The bar's menus therefore follow their first appearance in the table.
    QHash<QString, QMenu*> menus;
    for (const CommandEntry& entry : MainCommands()) {
        QMenu* menu = nullptr;
        if (entry.menu) {
            const QString name = QString::fromUtf8(entry.menu);
            menu = menus.value(name);
            if (!menu)
                menus.insert(name, menu = bar->addMenu(name));
            if (entry.submenu) {
                // The key joins both names, for example "&Tools/Cover &Art", so submenus with the
                // same name under different menus stay apart.
                const QString subName = name + QLatin1Char('/') + QString::fromUtf8(entry.submenu);
                QMenu* sub = menus.value(subName);
                if (!sub) {
                    // For a submenu item, separatorBefore counts only when the submenu is created,
                    // and it puts the separator in the parent menu before the submenu. For
                    // example, the flag on the first "Cover &Art" entry separates the submenu; on
                    // later items of an existing submenu the flag is ignored.
                    if (entry.separatorBefore)
                        menu->addSeparator();
                    menus.insert(subName, sub = menu->addMenu(QString::fromUtf8(entry.submenu)));
                }
                menu = sub;
            } else if (entry.separatorBefore) {
                menu->addSeparator();
            }
        }
        // Entries in no menu and without keys get no QAction, so CommandAction returns null for
        // them. NoCommand4 has keys, so it still gets an action that sits in no menu.
        if (!menu && entry.keys.isEmpty())
            continue;
        // The menu shows the keys as the text names them after its tab.
        auto* action = new QAction(QString::fromUtf8(entry.text), &window);
        action->setObjectName(CommandObjectName(entry.id));
        // Only entries with a checked getter become checkable; in this table that is
        // IncludeSubfolders alone.
        action->setCheckable(entry.checked != nullptr);
        action->setShortcuts(entry.keys);
        // WindowShortcut lets the keys fire while focus is anywhere in the window, not only when
        // the menu has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        // The id is copied so the lambda captures a plain value. The window is the connection's
        // context object, so Qt drops the connection when the window is destroyed.
        const CommandId id = entry.id;
        QObject::connect(action, &QAction::triggered, &window, [&window, id] { window.RunCommand(id); });
        // Adding the action to the window keeps its shortcuts active, including for entries like
        // NoCommand4 that appear in no menu.
        window.addAction(action);
        if (menu)
            menu->addAction(action);
    }
}

// Call this after BuildMenus, and again whenever a state it reflects changes, such as the recurse
// setting.
void ShowCheckedStates(CPellucorDlg& window)
{
    // Only `triggered` runs a command, so setting a check mark runs none.
    for (const CommandEntry& entry : MainCommands()) {
        if (!entry.checked)
            continue;
        // Null when BuildMenus has not run, in which case the entry is skipped without error.
        if (QAction* action = CommandAction(window, entry.id))
            action->setChecked(entry.checked(window));
    }
}
