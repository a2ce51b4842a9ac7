#pragma once
// The main window's commands as one table: id, menu and text, accelerator
// keys and handler. It builds the menu bar with its shortcuts and routes the
// commands that the lists and pages send (context menu, keys).

#include "app/CommandId.h"

#include <QKeySequence>
#include <QList>

#include <vector>

class CPellucorDlg;
class QAction;
class QMenuBar;
class QWidget;

struct CommandEntry {
    CommandId id;
    const char* menu;     // top-level menu; nullptr: not in the menu bar
    const char* submenu;  // popup inside `menu`, or nullptr
    const char* text;     // menu text, "\t" and the keys it shows
    QList<QKeySequence> keys;
    bool separatorBefore;
    void (*handler)(CPellucorDlg&);  // nullptr: the command does nothing
    // A checkable item: the state its check mark shows. nullptr: not checkable.
    bool (*checked)(const CPellucorDlg&) = nullptr;
};

const std::vector<CommandEntry>& MainCommands();
const CommandEntry* FindCommand(CommandId id);
// The menu item of command `id` in `window` (built by BuildMenus), or null.
QAction* CommandAction(const QWidget& window, CommandId id);

// Builds the menus of the table into `bar`; each item's shortcut works
// anywhere in `window` and triggers the command through `window`.
void BuildMenus(QMenuBar* bar, CPellucorDlg& window);
// Sets the check marks of the checkable items from the window's state.
void ShowCheckedStates(CPellucorDlg& window);
