#pragma once
// The one column table of both lists: names, cell texts and sort rules. The
// list views, sorting and export all read it, so a column means the same
// thing everywhere.

#include "model/Records.h"

#include <QStringList>
#include <QStringView>

#include <span>

enum class TagList { V1, V2 };

constexpr int kV1ColumnCount = 23;
constexpr int kV2ColumnCount = 25;
constexpr int kFileNameColumn = 0;
constexpr int kFilePathColumn = 8;

int ColumnCount(TagList list);
// "FileName" ... "Status" in column order (23 or 25 names).
const QStringList& ColumnNames(TagList list);
// The index of the column called `name`, letter case ignored; -1 for none.
int ColumnByName(TagList list, QStringView name);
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

// One step of a column's sort rule; each later step breaks the ties of the
// steps before it. `column` is the cell the step reads.
struct SortKey {
    enum Kind {
        text,        // the cell text, case-insensitive
        folderText,  // the folder part of the path: up to and including its last "/"
        statusText,  // the composed "Status" text
        number,      // the cell's leading decimal integer
        sizeNumber,  // the same, read as if every "," were removed
        flag,        // the record's flag behind the cell (noTag, noLyrics, noPicture)
    };
    Kind kind;
    int column;

    // Text steps compare by SortText and CompareText, the others by SortNumber.
    constexpr bool IsText() const { return kind == text || kind == folderText || kind == statusText; }
};

// The steps of a column's rule; none for a column out of range.
std::span<const SortKey> SortKeys(TagList list, int column);

// What a text, folder text or status step compares. Status texts are
// composed, so `status` holds the text the returned view refers to.
QStringView SortText(const structID3v11& record, SortKey key, QString& status);
QStringView SortText(const structID3v2x& record, SortKey key, QString& status);
// What a number, size number or flag step compares.
long long SortNumber(const structID3v11& record, SortKey key);
long long SortNumber(const structID3v2x& record, SortKey key);

// The order of text steps: QString's case-insensitive order.
int CompareText(QStringView a, QStringView b);
