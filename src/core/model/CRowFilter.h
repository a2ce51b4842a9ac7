#pragma once
// A list filter as the user types it. The text holds words, separated by
// blanks, and a row is shown when every word matches it:
//   word           some searched column of the row contains the word
//   column:text    the named column contains the text ("artist:zorud",
//                  "status:error"); the name is a column header, letter
//                  case ignored
//   column:        the named column is empty ("year:")
//   -word          excludes the rows the word would match ("-artist:zorud")
// Double quotes hold blanks inside one word ("two words",
// artist:"zorud rozud"); an unclosed quote runs to the end of the text. A
// word whose part before the colon names no column is searched as it stands
// ("04:10" finds that length). Letter case and accents are ignored (see
// SearchFold.h). Which columns plain words search is the caller's choice:
// the window searches the columns a list shows, the command line all.
//
// A column name is any header of the list. The ID3v1.1 list also knows
// "Lyrics" and "Picture", which come from the file's ID3v2.x tag, so that
// "picture:no" lists the same files in both lists.

#include "model/Columns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class CFileListModel;

class CRowFilter {
public:
    // Matches every row.
    CRowFilter() = default;
    CRowFilter(const QString& text, TagList list);

    // No word: every row is shown.
    bool IsEmpty() const { return m_terms.empty(); }
    // Whether a row passes. `row` is the row's folded texts (FoldedRow);
    // `searched` says by column index which columns plain words search.
    bool Matches(QByteArrayView row, const std::vector<bool>& searched) const;

private:
    struct Term {
        int column = -1;  // -1: a plain word
        QByteArray text;  // folded
        bool exclude = false;
    };
    std::vector<Term> m_terms;
};

// The column of a header name (letter case ignored), or -1: the list's
// columns, then for the ID3v1.1 list "Lyrics" and "Picture".
int FilterColumnIndex(TagList list, QStringView name);
// Every filter column of the file at `fileIndex` as `list` shows it, folded,
// each followed by kFoldedColumnEnd.
QByteArray FoldedRow(const CFileListModel& model, TagList list, int fileIndex);
