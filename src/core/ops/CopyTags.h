#pragma once
// Copy ID3v1.1 to ID3v2.x and back, and Synchronize Tags. The values are
// those the two lists show for the file (its records as last read); each
// file's ID3v2.x tag is rewritten at most once, its ID3v1.1 tag is written
// field by field in place. Both rows of the file are read again afterwards.

#include "model/CFileListModel.h"
#include "settings/CSettingsStore.h"

#include <QString>

enum class CopyDirection {
    toID3v2 = 1,  // Copy ID3v1.1 to ID3v2.x
    toID3v1 = 2,  // Copy ID3v2.x to ID3v1.1
};

// "Copied Tags"
QString CopyTagsLabel();
// "Synchronized Tags"
QString SynchronizeTagsLabel();

// The file of `row` in `list` gets the fields `mask` selects overwritten with
// the other tag's values. To ID3v2.x: an empty value removes the field's
// frames (every COMM frame for the comment). To ID3v1.1: texts are cut to
// the field widths, the track is the number the text starts with, and a
// genre name outside the genre table leaves the genre byte as it was. A file
// without the tag copied from is refused untouched (FileCause::noSourceTag):
// its empty values would only wipe the other tag. A file whose ID3v2.x tag
// cannot be read is refused untouched too, since its empty values are not
// its true ones. Throws FileError and OsError.
void CopyTagsOfFile(CFileListModel& model, TagList list, int row, CopyDirection direction,
                    const CopySwitches& mask);

// Fills each field that is empty in one tag with the other tag's value and
// never overwrites a value. For the genre, "Other" counts as none on the
// ID3v1.1 side; for the track, the number the text starts with, 0 as none.
// The ID3v2.x tag is rewritten only when it gains a value; the file always
// ends with a ID3v1.1 tag. A file whose ID3v2.x tag cannot be read is
// refused untouched. Throws FileError and OsError.
void SynchronizeTagsOfFile(CFileListModel& model, TagList list, int row);
