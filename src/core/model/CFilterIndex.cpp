#include "model/CFilterIndex.h"

#include "model/CFileListModel.h"

#include <QElapsedTimer>

#include <algorithm>

void CFilterIndex::Forget(int fileIndex)
{
    if (fileIndex >= 0 && size_t(fileIndex) < m_folded.size()) {
        m_folded[size_t(fileIndex)] = QByteArray();
        m_foldedBelow = std::min(m_foldedBelow, size_t(fileIndex));
    }
}

bool CFilterIndex::FoldAhead(int milliseconds)
{
    m_folded.resize(m_model.v1Tags.size());
    QElapsedTimer clock;
    clock.start();
    // The clock is read once per slice of files, not once per file.
    constexpr size_t kSlice = 256;
    while (m_foldedBelow < m_folded.size()) {
        const size_t end = std::min(m_folded.size(), m_foldedBelow + kSlice);
        for (size_t file = m_foldedBelow; file < end; ++file) {
            if (m_folded[file].isNull())
                m_folded[file] = FoldedRow(m_model, m_list, int(file));
        }
        m_foldedBelow = end;
        if (clock.elapsed() >= milliseconds)
            break;
    }
    return m_foldedBelow < m_folded.size();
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
