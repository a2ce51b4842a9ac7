#pragma once
// PreserveTimes: runs a file action and, when
// "Preferences"/"bTime" is on, puts the file's modification time back to
// what it was before the action. Linux keeps no creation time; the access
// time is left as it now is.

#include <QString>

#include <functional>

// When `preserveTime` is set: reads the modification time of `path` before
// the action (a FileError when the file cannot be read), runs `action`, then
// sets that time again on `pathAfter()` (the file's path once the action is
// done, for an action that renames or moves it; `path` when `pathAfter` is
// empty or returns an empty text). A failure to set the time is a FileError.
// When `preserveTime` is off: runs `action` only. An exception thrown by the
// action propagates and the times are not touched.
void PreserveTimes(const QString& path, const std::function<void()>& action, bool preserveTime,
                   const std::function<QString()>& pathAfter = {});
