#pragma once
// Correct Case of Tags: the tag fields of each selected file rewritten in
// the letter case CorrectCase gives them.

#include "model/CFileListModel.h"
#include "ops/CorrectCase.h"
#include "settings/CAppSettings.h"

#include <QString>

// "Corrected Case of Tags"
QString CorrectCaseOfTagsLabel();

// The four case texts of the settings ("casesymbols", "prefixwords",
// "upperwords", "lowerwords").
CaseSettings CaseSettingsOf(const CAppSettings& settings);

// One file, from the record of `row` in `list`. ID3v1.1 list: the file gets
// a ID3v1.1 tag if it had none, and its title, artist, album and comment are
// written corrected (cut to the field widths); year, track and genre bytes
// stay. ID3v2.x list: title, artist, album, year, comment, genre and track
// are written corrected in one rewrite of the tag; a field whose corrected
// text is empty or the text it has stays as it is, and a tag with no field
// to change is not rewritten. Both rows of the file are read again.
// Throws FileError and OsError.
void CorrectCaseOfFile(CFileListModel& model, TagList list, int row, const CorrectCase& correct);
