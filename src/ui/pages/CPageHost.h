#pragma once
// What an editor page needs from the main window: the settings (case rules,
// the field check boxes saved last time), the message boxes, and a way to
// run a command (Enter on a page runs Write Tags). The window implements it;
// tests implement it with recording stubs.

#include <QtGlobal>

class CAppSettings;
class Notifier;
enum class CommandId : int;  // app/CommandId.h

class CPageHost {
public:
    virtual ~CPageHost() = default;

    // The settings in memory (read at page and list creation and by "Case").
    virtual const CAppSettings& Settings() const = 0;
    // Message boxes: validation messages, command errors.
    virtual Notifier& GetNotifier() = 0;
    // Runs a main-menu or context-menu command as the window routes it:
    // on the current list or page of the current tab.
    virtual void RunCommand(CommandId id) = 0;
};
