#pragma once
// Remove All Non-ID3 Tags: every tag appended behind the audio (Lyrics3 v1
// and v2, MusicMatch, APE) goes, the ID3v1.1 tag stays. The ID3v2.x tag at
// the front is not touched.

#include "model/CFileListModel.h"

#include <QString>

// "Removed All Non-ID3 Tags"
QString StripNonID3TagsLabel();

// Rewrites the file as its bytes up to the first appended tag followed by
// its ID3v1.1 tag, if it had one, through a temporary file beside it, so the
// path always holds the whole old or the whole new file. A file without such
// tags is not touched at all; returns whether the file was rewritten. A file
// whose ID3v2 tag declares a size that reaches into the appended tags is
// refused (FileCause::tagOverlapsAppendedTags) and left as it is. Throws
// FileError.
bool StripNonID3Tags(const QString& path);

// One file of the command: StripNonID3Tags on the file of `row` in `list`,
// then both of its rows are read again.
void StripNonID3TagsOfFile(CFileListModel& model, TagList list, int row);
