/*
 * Holds one folded filter text per file index and answers filters from them. Forget nulls a file's
 * text and lowers m_foldedBelow, the mark below which every text is folded. FoldAhead folds upward
 * from that mark in timed slices, and FoldAll folds what is still null on several threads.
 * ShownRows runs FoldAll first, so every row it tests has its text.
 */
#include "model/CFilterIndex.h"

#include "model/CFileListModel.h"

#include <QElapsedTimer>

#include <algorithm>
#include <thread>

void CFilterIndex::Forget(int fileIndex)
{
    if (fileIndex >= 0 && size_t(fileIndex) < m_folded.size()) {
        m_folded[size_t(fileIndex)] = QByteArray();
        // Texts above the lowered mark stay folded, and the next fold skips them because they are
        // not null.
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

void CFilterIndex::FoldAll()
{
    m_folded.resize(m_model.v1Tags.size());
    std::vector<int> missing;
    for (size_t file = m_foldedBelow; file < m_folded.size(); ++file) {
        if (m_folded[file].isNull())
            missing.push_back(int(file));
    }
    m_foldedBelow = m_folded.size();
    // The model is only read, and each thread writes its own files' texts.
    const auto fold = [this, &missing](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            m_folded[size_t(missing[i])] = FoldedRow(m_model, m_list, missing[i]);
    };
    constexpr size_t kFilesPerThread = 4096;
    // Up to 8 threads, one per 4096 missing files, and at least one. For example, 10,000 missing
    // files on 16 cores give min(16, 8) = 8, clamped to 2 threads with a share of 5000 each.
    const size_t threads = std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), 8), 1,
                                              std::max<size_t>(missing.size() / kFilesPerThread, 1));
    const size_t share = (missing.size() + threads - 1) / threads;
    // The jthreads join when `helpers` is destroyed, which happens before `missing` is, so FoldAll
    // returns with every text folded.
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(fold, t * share, std::min(missing.size(), (t + 1) * share));
    fold(0, std::min(missing.size(), share));
}

std::vector<int> CFilterIndex::ShownRows(const CRowFilter& filter, const std::vector<bool>& searched)
{
    FoldAll();
    const int rows = m_model.RowCount(m_list);
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row) {
        if (filter.Matches(m_folded[size_t(m_model.FileIndex(m_list, row))], searched))
            shown.push_back(row);
    }
    return shown;
}
