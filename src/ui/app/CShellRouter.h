#pragma once
// The shell commands of the menus and context menus on the current list:
// gathers the current file, the selected files or the first selected row's
// text, and hands them to CShellCommands. Delete File also takes the rows of
// the trashed files out of both lists.

#include "shell/CShellCommands.h"

class CPellucorDlg;

class CShellRouter {
public:
    explicit CShellRouter(CPellucorDlg& window);

    void Play();
    void Enqueue();
    void OpenFileLocation();
    void Lookup(LookupKind kind);
    void ViewHomePage();
    void Help();
    void DeleteFiles();

    CShellCommands& Commands() { return m_shell; }

private:
    QStringList SelectedPaths() const;

    CPellucorDlg& m_window;
    CShellCommands m_shell;
};
