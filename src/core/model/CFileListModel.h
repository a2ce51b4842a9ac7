#pragma once
// The list model: five value arrays parallel by file index and the two row
// arrays that give each list's order. Links and row pointers point into the
// value arrays, which are only rebuilt by a scan (Clear, Append..., Link).

#include "model/CErrorStatus.h"
#include "model/Columns.h"
#include "model/Records.h"

#include <vector>

class CFileListModel {
public:
    // --- building, used by the directory scan ---
    // Empties all seven arrays and reserves room for `expected` files.
    void Clear(int expected = 0);
    // Stores the records of the next file index.
    void Append(structFilePathData path, structID3v11 v1, structID3v2x v2,
                structszMpgHeader mpeg, CErrorStatus status);
    // Links the records of every file and fills both row arrays in file order.
    void Link();

    // --- rows ---
    int RowCount(TagList list) const;
    const structFilePathData& RowPath(TagList list, int row) const;
    // The file index of a row: its position in the value arrays.
    int FileIndex(TagList list, int row) const;
    CErrorStatus& RowStatus(TagList list, int row);
    void SortRows(TagList list, int column, bool ascending);
    // Sets the "FileName" (0) or "FilePath" (8) text of a row.
    void SetRowText(TagList list, int row, int column, const QString& text);
    void SetRowStatus(TagList list, int row, const CErrorStatus& status);
    // Removes one row of each list, closing the gaps; the records stay.
    void RemoveRow(int v1Row, int v2Row);

    // The list's find operation: a whole-text match of fileName or filePath
    // (case-sensitive) from `start` with wrap-around, then a case-insensitive
    // prefix match of fileName. Returns the row or -1.
    int FindRow(TagList list, const QString& text, int start, bool wholeText, bool prefix) const;
    // The row of `list` that shows the file `path`, or -1.
    int FindRowByPath(TagList list, const QString& path) const;
    // After a rename or move: the row's path and name. The file's rows in
    // both lists link one path record, so both show the new path.
    void UpdateRowPath(TagList list, int row, const QString& newPath);

    std::vector<structFilePathData> paths;
    std::vector<structID3v11> v1Tags;
    std::vector<structID3v2x> v2Tags;
    std::vector<structszMpgHeader> mpegInfo;
    std::vector<CErrorStatus> statuses;
    std::vector<structID3v11*> v1Rows;
    std::vector<structID3v2x*> v2Rows;
    int fileCount = 0;
    int foundCount = 0;
    QList<int> v1ExportColumns = DefaultExportColumns(TagList::V1);
    QList<int> v2ExportColumns = DefaultExportColumns(TagList::V2);

private:
    void CheckRow(TagList list, int row) const;
};

// The text after the last "/" of a path.
QString FileNameOf(const QString& path);
