#pragma once
// The one column table of both lists: names, cell texts and sort rules. The
// list views, sorting and export all read it, so a column means the same
// thing everywhere.

#include "model/Records.h"

#include <QStringList>

enum class TagList { V1, V2 };

constexpr int kV1ColumnCount = 23;
constexpr int kV2ColumnCount = 25;
constexpr int kFileNameColumn = 0;
constexpr int kFilePathColumn = 8;

int ColumnCount(TagList list);
// "FileName" ... "Status" in column order (23 or 25 names).
const QStringList& ColumnNames(TagList list);
// Default export columns: every column but "Status".
QList<int> DefaultExportColumns(TagList list);

// The text a list shows in column `column`; empty for a column out of range.
QString CellText(const structID3v11& record, int column);
QString CellText(const structID3v2x& record, int column);

// Negative, zero or positive, by the column's sort rule; negated when
// `ascending` is false. Null records and unknown columns compare equal.
int CompareRows(const structID3v11* a, const structID3v11* b, int column, bool ascending);
int CompareRows(const structID3v2x* a, const structID3v2x* b, int column, bool ascending);

// A text's leading decimal integer (blanks and a sign allowed), 0 when it has none.
long long LeadingNumber(const QString& text);
