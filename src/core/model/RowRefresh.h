#pragma once
// Re-reading a listed file after a command changed it, so its rows show what
// the file now holds.

#include "model/CFileListModel.h"

// Reads the file of `row` again into the row's record: the seven tag fields
// and the flags of the list's tag version, and the file size and header
// position texts (the other MPEG texts stay). Throws what the readers throw.
void RefreshRowFromFile(CFileListModel& model, TagList list, int row);

// Refreshes the file of `row` in both lists (its records are shared by
// file index), reading the file once.
void RefreshFileRows(CFileListModel& model, TagList list, int row);
