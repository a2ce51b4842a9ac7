/*
 * Turns a filter text into terms and tests folded rows against them. FoldedRow lays out a file's
 * cells as folded texts in column-index order, each ended by kFoldedColumnEnd. Matches finds a
 * column's cell by counting those separators, so the two must keep the same column order.
 * FilterColumnIndex gives the ID3v1.1 list's two borrowed columns the indexes just past its own,
 * which is where FoldedRow appends them.
 */
#include "model/CRowFilter.h"

#include "model/CFileListModel.h"
#include "model/SearchFold.h"

#include <string_view>

namespace {

// Column indexes of "Lyrics" and "Picture" in the ID3v2.x list.
constexpr int kLyricsColumn = 22;
constexpr int kPictureColumn = 23;

// The words of a filter text: blanks separate them, double quotes hold
// blanks inside a word and are dropped.
QStringList Words(const QString& text)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    // A quote toggles quoting and starts a word without adding itself, so "" alone yields an empty
    // word. For example, `artist:"zorud rozud" x` yields `artist:zorud rozud` and `x`.
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

std::string_view View(QByteArrayView bytes) { return {bytes.data(), size_t(bytes.size())}; }

}  // namespace

int FilterColumnIndex(TagList list, QStringView name)
{
    if (const int column = ColumnByName(list, name); column >= 0)
        return column;
    if (list == TagList::V1) {
        const QStringList& v2Names = ColumnNames(TagList::V2);
        if (name.compare(v2Names[kLyricsColumn], Qt::CaseInsensitive) == 0)
            return kV1ColumnCount;
        if (name.compare(v2Names[kPictureColumn], Qt::CaseInsensitive) == 0)
            return kV1ColumnCount + 1;
    }
    return -1;
}

QByteArray FoldedRow(const CFileListModel& model, TagList list, int fileIndex)
{
    const size_t file = size_t(fileIndex);
    QByteArray row;
    row.reserve(256);
    auto append = [&row](const QString& text) {
        AppendFolded(row, text);
        row.append(kFoldedColumnEnd);
    };
    if (list == TagList::V1) {
        for (int c = 0; c < kV1ColumnCount; ++c)
            append(CellText(model.v1Tags[file], c));
        append(CellText(model.v2Tags[file], kLyricsColumn));
        append(CellText(model.v2Tags[file], kPictureColumn));
    } else {
        for (int c = 0; c < kV2ColumnCount; ++c)
            append(CellText(model.v2Tags[file], c));
    }
    return row;
}

CRowFilter::CRowFilter(const QString& text, TagList list)
{
    for (QString word : Words(text)) {
        Term term;
        // A lone "-" stays a plain word; only a longer word loses its dash.
        if (word.size() > 1 && word.front() == QLatin1Char('-')) {
            term.exclude = true;
            word.remove(0, 1);
        }
        const qsizetype colon = word.indexOf(QLatin1Char(':'));
        // A colon at the start (index 0), or a name that is no column, leaves the word whole, so
        // `04:10` is searched as it stands. `year:` keeps column Year with empty text, which
        // matches empty cells.
        if (colon > 0) {
            term.column = FilterColumnIndex(list, QStringView(word).left(colon));
            if (term.column >= 0)
                word.remove(0, colon + 1);
        }
        term.text = FoldForSearch(word);
        // An empty plain word ("") matches every row: it is no condition.
        if (term.column < 0 && term.text.isEmpty())
            continue;
        m_terms.push_back(std::move(term));
    }
}

bool CRowFilter::Matches(QByteArrayView row, const std::vector<bool>& searched) const
{
    const std::string_view text = View(row);
    for (const Term& term : m_terms) {
        const std::string_view needle = View(term.text);
        // A text found nowhere in the row needs no walk over its columns.
        bool found = false;
        const bool somewhere = needle.empty() || text.find(needle) != std::string_view::npos;
        size_t start = 0;
        for (int c = 0; somewhere && !found; ++c) {
            const size_t end = text.find(kFoldedColumnEnd, start);
            if (end == std::string_view::npos)
                break;
            const std::string_view cell = text.substr(start, end - start);
            if (term.column == c)
                found = needle.empty() ? cell.empty() : cell.find(needle) != std::string_view::npos;
            else if (term.column < 0 && size_t(c) < searched.size() && searched[size_t(c)])
                found = cell.find(needle) != std::string_view::npos;
            // A column term stops at its own column. A plain term walks on until it is found or
            // the cells end, and it skips columns that `searched` does not mark or does not reach.
            if (term.column >= 0 && c >= term.column)
                break;
            start = end + 1;
        }
        // A term fails the row when found equals exclude: a plain word that was not found, or an
        // excluded word that was found.
        if (found == term.exclude)
            return false;
    }
    return true;
}
