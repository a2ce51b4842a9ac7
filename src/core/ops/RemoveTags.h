#pragma once
// Remove Tags: by the current tab, each selected file loses its ID3v1.1 tag
// (ID3v1.1 tab), everything before its first MPEG frame (ID3v2.x tab), or
// every USLT frame of its ID3v2.x tag (Lyrics tab).

#include "model/CFileListModel.h"

#include <QString>

enum class RemoveTagsTarget { id3v1Tag, id3v2Tag, lyrics };

// Tab 0 the ID3v1.1 tag, tab 1 the ID3v2.x tag, tab 2 the lyrics.
RemoveTagsTarget RemoveTagsTargetForTab(int currentTab);
// "Removed All Tags", or "Removed All Lyrics" for the lyrics.
QString RemoveTagsLabel(RemoveTagsTarget target);

// The offset a "HeaderPosition" text ("%d bytes") gives; 0 when the text
// does not start with a number.
qint64 HeaderPositionFromText(const QString& text);

// One file of Remove Tags: the file of `row` in `list` loses `target`, then
// both of its rows are read again. The ID3v2.x tag goes with everything up
// to the row's header position, or by its declared size when that position
// marks no audio (RemoveID3v2Tag). Throws FileError and OsError.
void RemoveTagsOfFile(CFileListModel& model, TagList list, int row, RemoveTagsTarget target);
