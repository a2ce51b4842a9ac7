/*
 * Stores the scanned files in five parallel value arrays, plus two row arrays of pointers that
 * order the V1 and V2 lists. A scan calls Clear, then Append for each file, then Link. Link points
 * each tag record at its file's MPEG info, path and status, and fills both row arrays in file
 * order. Sorting or removing rows reorders only the pointers; the records stay put. Each row
 * accessor checks the row against its list's count and throws std::invalid_argument when it is out
 * of range.
 */
#include "model/CFileListModel.h"

#include "model/RowSort.h"

#include <algorithm>
#include <stdexcept>

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

void CFileListModel::Clear(int expected)
{
    v1Rows.clear();
    v2Rows.clear();
    paths.clear();
    v1Tags.clear();
    v2Tags.clear();
    mpegInfo.clear();
    statuses.clear();
    fileCount = 0;
    // A negative expected count reserves nothing.
    const size_t n = static_cast<size_t>(std::max(expected, 0));
    paths.reserve(n);
    v1Tags.reserve(n);
    v2Tags.reserve(n);
    mpegInfo.reserve(n);
    statuses.reserve(n);
}

void CFileListModel::Append(structFilePathData path, structID3v11 v1, structID3v2x v2,
                            structszMpgHeader mpeg, CErrorStatus status)
{
    // Links are set by Link() once every record is stored: the arrays may
    // still grow here (files created after the counting pass).
    paths.push_back(std::move(path));
    v1Tags.push_back(std::move(v1));
    v2Tags.push_back(std::move(v2));
    mpegInfo.push_back(std::move(mpeg));
    statuses.push_back(status);
    // fileCount follows the arrays, so files added after the counting pass are counted too.
    fileCount = static_cast<int>(paths.size());
}

void CFileListModel::Link()
{
    const size_t n = paths.size();
    v1Rows.resize(n);
    v2Rows.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // A file's V1 and V2 records share one MPEG, path and status record, so a change made
        // through either list shows in both.
        v1Tags[i].mpeg = v2Tags[i].mpeg = &mpegInfo[i];
        v1Tags[i].path = v2Tags[i].path = &paths[i];
        v1Tags[i].status = v2Tags[i].status = &statuses[i];
        v1Rows[i] = &v1Tags[i];
        v2Rows[i] = &v2Tags[i];
    }
    fileCount = static_cast<int>(n);
}

int CFileListModel::RowCount(TagList list) const
{
    return static_cast<int>(list == TagList::V1 ? v1Rows.size() : v2Rows.size());
}

void CFileListModel::CheckRow(TagList list, int row) const
{
    if (row < 0 || row >= RowCount(list))
        throw std::invalid_argument("row out of range");
}

const structFilePathData& CFileListModel::RowPath(TagList list, int row) const
{
    CheckRow(list, row);
    return list == TagList::V1 ? *v1Rows[row]->path : *v2Rows[row]->path;
}

int CFileListModel::FileIndex(TagList list, int row) const
{
    CheckRow(list, row);
    // The file index is the pointer's distance from the array start, so it stays correct after
    // sorting or removing rows.
    return static_cast<int>(list == TagList::V1 ? v1Rows[row] - v1Tags.data() : v2Rows[row] - v2Tags.data());
}

CErrorStatus& CFileListModel::RowStatus(TagList list, int row)
{
    CheckRow(list, row);
    return list == TagList::V1 ? *v1Rows[row]->status : *v2Rows[row]->status;
}

void CFileListModel::SortRows(TagList list, int column, bool ascending)
{
    if (list == TagList::V1)
        SortRowArray(v1Rows, column, ascending);
    else
        SortRowArray(v2Rows, column, ascending);
}

void CFileListModel::SetRowText(TagList list, int row, int column, const QString& text)
{
    CheckRow(list, row);
    structFilePathData* path = list == TagList::V1 ? v1Rows[row]->path : v2Rows[row]->path;
    // Column numbers other than these two change nothing.
    if (column == kFileNameColumn)
        path->fileName = text;
    else if (column == kFilePathColumn)
        path->filePath = text;
}

void CFileListModel::SetRowStatus(TagList list, int row, const CErrorStatus& status)
{
    RowStatus(list, row) = status;
}

void CFileListModel::RemoveRow(int v1Row, int v2Row)
{
    // Both rows are checked before either erase, so an out-of-range index leaves both lists
    // unchanged.
    CheckRow(TagList::V1, v1Row);
    CheckRow(TagList::V2, v2Row);
    v1Rows.erase(v1Rows.begin() + v1Row);
    v2Rows.erase(v2Rows.begin() + v2Row);
}

int CFileListModel::FindRow(TagList list, const QString& text, int start, bool wholeText, bool prefix) const
{
    const int n = RowCount(list);
    if (n == 0)
        return -1;
    // An out-of-range start falls back to row 0.
    if (start < 0 || start >= n)
        start = 0;
    if (wholeText) {
        for (int k = 0; k < n; ++k) {
            // The modulo wraps the search around: with n=5 and start=3, rows are visited 3, 4, 0,
            // 1, 2.
            const int row = (start + k) % n;
            const structFilePathData& p = RowPath(list, row);
            if (p.fileName == text || p.filePath == text)
                return row;
        }
    }
    // When the whole-text pass finds nothing, prefix matching follows; with both flags false the
    // result is -1.
    if (wholeText || prefix) {
        for (int k = 0; k < n; ++k) {
            const int row = (start + k) % n;
            if (RowPath(list, row).fileName.startsWith(text, Qt::CaseInsensitive))
                return row;
        }
    }
    return -1;
}

int CFileListModel::FindRowByPath(TagList list, const QString& path) const
{
    // The search goes by file name first, then compares full paths, since several files can share
    // one name.
    const QString name = FileNameOf(path);
    const int n = RowCount(list);
    int start = 0;
    int firstHit = -1;
    // The probe count is bounded by the row count and by 100000, so the loop ends even if hits
    // never repeat.
    for (int probes = 0; probes < 100000 && probes <= n; ++probes) {
        const int hit = FindRow(list, name, start, true, false);
        if (hit < 0)
            return -1;
        // The search wraps around: once it comes back to its first hit,
        // every matching row has been seen.
        if (hit == firstHit)
            return -1;
        if (firstHit < 0)
            firstHit = hit;
        const QString& hitPath = RowPath(list, hit).filePath;
        // A row with an empty path ends the search with -1.
        if (hitPath.isEmpty())
            return -1;
        if (hitPath == path)
            return hit;
        // The next search starts just after this hit, moving on to the next matching row.
        start = hit + 1;
    }
    return -1;
}

void CFileListModel::UpdateRowPath(TagList list, int row, const QString& newPath)
{
    // An empty new path leaves the row unchanged.
    if (newPath.isEmpty())
        return;
    SetRowText(list, row, kFilePathColumn, newPath);
    SetRowText(list, row, kFileNameColumn, FileNameOf(newPath));
}
