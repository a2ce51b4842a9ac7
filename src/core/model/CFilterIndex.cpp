#include "model/CFilterIndex.h"

#include "model/CFileListModel.h"

void CFilterIndex::Forget(int fileIndex)
{
    if (fileIndex >= 0 && size_t(fileIndex) < m_folded.size())
        m_folded[size_t(fileIndex)] = QByteArray();
}

std::vector<int> CFilterIndex::ShownRows(const CRowFilter& filter, const std::vector<bool>& searched)
{
    const int rows = m_model.RowCount(m_list);
    m_folded.resize(m_model.v1Tags.size());
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row) {
        const int file = m_model.FileIndex(m_list, row);
        QByteArray& folded = m_folded[size_t(file)];
        if (folded.isNull())
            folded = FoldedRow(m_model, m_list, file);
        if (filter.Matches(folded, searched))
            shown.push_back(row);
    }
    return shown;
}
