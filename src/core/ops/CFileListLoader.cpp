#include "ops/CFileListLoader.h"

#include "model/CDirectoryScan.h"
#include "tags/massid3lib.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

struct Entry {
    structFilePathData path;
    structID3v11 v1;
    structID3v2x v2;
    structszMpgHeader mpeg;
    CErrorStatus status;
};

// The key that makes one file count once, however it was named.
QString FileKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

Entry ReadOne(const QString& path)
{
    Entry e;
    e.path = {FileNameOf(path), path};
    CDirectoryScan::ReadFile(path, e.mpeg, e.v1, e.v2, e.status);
    return e;
}

// Moves the files of a scanned model, which is then spent, in the order of
// its ID3v1.1 list. A folder scan names each file once, so when it is the
// first target, the keys that make a file count once are worked out only
// when a second target comes.
void TakeRows(CFileListModel&& scanned, bool fromFolderScan, std::vector<Entry>& entries, QSet<QString>& seen)
{
    const bool first = fromFolderScan && entries.empty() && seen.isEmpty();
    if (!first && seen.isEmpty()) {
        for (const Entry& e : entries)
            seen.insert(FileKey(e.path.filePath));
    }
    for (const structID3v11* row : scanned.v1Rows) {
        const size_t i = static_cast<size_t>(row - scanned.v1Tags.data());
        if (!first) {
            const QString key = FileKey(scanned.paths[i].filePath);
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        entries.push_back({std::move(scanned.paths[i]), std::move(scanned.v1Tags[i]), std::move(scanned.v2Tags[i]),
                           std::move(scanned.mpegInfo[i]), scanned.statuses[i]});
    }
}

void Fill(CFileListModel& model, std::vector<Entry>& entries)
{
    model.Clear(static_cast<int>(entries.size()));
    model.foundCount = static_cast<int>(entries.size());
    for (Entry& e : entries)
        model.Append(std::move(e.path), std::move(e.v1), std::move(e.v2), std::move(e.mpeg), e.status);
    model.Link();
}

}  // namespace

void CFileListLoader::LoadFiles(CFileListModel& model, const QStringList& files, CStatusLine& statusLine)
{
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(files.size()));
    statusLine.StartProgress(static_cast<int>(files.size()), QStringLiteral("Reading"));
    for (const QString& file : files) {
        entries.push_back(ReadOne(file));
        statusLine.StepProgress();
    }
    Fill(model, entries);
}

void CFileListLoader::Load(const QStringList& targets)
{
    // One folder: its scan builds the model itself, with the same rows in
    // the same order, and the records are never held twice.
    if (targets.size() == 1 && QFileInfo(targets.front()).isDir()) {
        CDirectoryScan scan(m_model, m_status, m_recurse);
        scan.Run(targets.front());
        m_status.ShowStatus(QStringLiteral("Status: %1 Files").arg(m_model.fileCount));
        return;
    }
    std::vector<Entry> entries;
    QSet<QString> seen;
    QStringList files;  // consecutive file targets, read together

    auto flushFiles = [&] {
        if (files.isEmpty())
            return;
        CFileListModel single;
        LoadFiles(single, files, m_status);
        TakeRows(std::move(single), false, entries, seen);
        files.clear();
    };

    for (const QString& target : targets) {
        const QFileInfo info(target);
        if (info.isDir()) {
            flushFiles();
            CFileListModel scanned;
            CDirectoryScan scan(scanned, m_status, m_recurse);
            scan.Run(target);
            TakeRows(std::move(scanned), true, entries, seen);
        } else if (info.exists() && massid3lib::IsMp3Path(target)) {
            files.append(target);
        }
    }
    flushFiles();
    Fill(m_model, entries);
    m_status.ShowStatus(QStringLiteral("Status: %1 Files").arg(m_model.fileCount));
}

QStringList CFileListLoader::CheckTargets(const QStringList& targets)
{
    QStringList problems;
    for (const QString& target : targets) {
        const QFileInfo info(target);
        if (!info.exists())
            problems.append(QStringLiteral("%1: no such file or folder").arg(target));
        else if (!info.isDir() && !massid3lib::IsMp3Path(target))
            problems.append(QStringLiteral("%1: not an MP3 file (the name must end in \".mp3\")").arg(target));
    }
    return problems;
}
