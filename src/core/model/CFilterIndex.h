#pragma once
// The rows of one list that a filter shows, found fast enough to follow
// every keystroke in a list of 100,000 files: each file's texts are folded
// once (FoldedRow) and kept until its records change, so a keystroke only
// searches bytes. Folding every file takes a good part of a second of one
// core in such a list, so the window folds ahead (FoldAhead) in short slices
// while it is idle, and what is left when a keystroke comes is folded on
// every core.

#include "model/CRowFilter.h"

#include <QByteArray>

#include <vector>

class CFileListModel;

class CFilterIndex {
public:
    CFilterIndex(const CFileListModel& model, TagList list) : m_model(model), m_list(list) {}

    // Forgets every folded text: after a scan or a command that changed records.
    void Clear()
    {
        m_folded.clear();
        m_foldedBelow = 0;
    }
    // Forgets the texts of one file, whose records changed.
    void Forget(int fileIndex);
    // The rows of the list, in row order, that `filter` shows; plain words
    // search the columns `searched` marks by column index.
    std::vector<int> ShownRows(const CRowFilter& filter, const std::vector<bool>& searched);
    // Folds the texts of files not folded yet for about `milliseconds`;
    // false once every file's texts are folded.
    bool FoldAhead(int milliseconds);

private:
    // Folds every file not folded yet, on every core when there are many.
    void FoldAll();

    const CFileListModel& m_model;
    const TagList m_list;
    std::vector<QByteArray> m_folded;  // by file index; null when not folded yet
    size_t m_foldedBelow = 0;          // every file below this index is folded
};
