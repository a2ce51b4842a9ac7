#pragma once
// Clean ID3v1.1 Tags: zero bytes behind the text of every ID3v1.1 text field
// of each selected file (massid3lib::CleanID3v1Tag).

#include "model/CFileListModel.h"

#include <QString>

// "Cleaned ID3v1.1 Tags"
QString CleanID3v1TagsLabel();

// Cleans the ID3v1.1 tag of the file of `row` in `list` (a file without one
// is left as it is), then reads both of its rows again. Throws FileError.
void CleanID3v1TagOfFile(CFileListModel& model, TagList list, int row);
