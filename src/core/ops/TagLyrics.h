#pragma once
// Tag Lyrics: Write Tags on the Lyrics tab. Writes the Lyrics page's text as
// the unsynchronised lyrics of every selected file of the ID3v2.x list:
// trailing white space is dropped; an empty text removes every USLT frame,
// any other replaces them all by one with language "XXX" and no description.

#include "ops/CBatchRunner.h"

// "Tagged Lyrics"
QString TagLyricsLabel();

// The per-file work: writes `text` into the file of `row` of `list`, then
// re-reads the file's rows in both lists. Throws what the writer throws.
void TagLyricsRow(CFileListModel& model, TagList list, int row, const QString& path, const QString& text);

// The command over the selected rows of the ID3v2.x list.
BatchResult TagLyrics(CBatchRunner& runner, CFileListModel& model, const RowSelection& selection,
                      const QString& text);
