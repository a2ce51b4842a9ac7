#pragma once
// The rows of one list that a filter shows, found fast enough to follow
// every keystroke in a list of 100,000 files: each file's texts are folded
// once (FoldedRow) when a filter first needs them and kept until its records
// change, so a keystroke only searches bytes.

#include "model/CRowFilter.h"

#include <QByteArray>

#include <vector>

class CFileListModel;

class CFilterIndex {
public:
    CFilterIndex(const CFileListModel& model, TagList list) : m_model(model), m_list(list) {}

    // Forgets every folded text: after a scan or a command that changed records.
    void Clear() { m_folded.clear(); }
    // Forgets the texts of one file, whose records changed.
    void Forget(int fileIndex);
    // The rows of the list, in row order, that `filter` shows; plain words
    // search the columns `searched` marks by column index.
    std::vector<int> ShownRows(const CRowFilter& filter, const std::vector<bool>& searched);

private:
    const CFileListModel& m_model;
    const TagList m_list;
    std::vector<QByteArray> m_folded;  // by file index; null when not folded yet
};
