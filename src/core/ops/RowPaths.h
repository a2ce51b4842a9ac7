#pragma once
// Showing a file's new path after a command renamed or moved it.

#include "model/CFileListModel.h"

// Stores `newPath` in `row` of `list` and in the row of the other list that
// shows the same file. Nothing happens for an empty path.
void UpdatePathInBothLists(CFileListModel& model, TagList list, int row, const QString& newPath);
