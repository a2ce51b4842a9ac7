/*
 * Renames one file in its own folder to its case-corrected stem plus a lower-cased extension, then
 * updates the row's path in the model.
 */
#include "ops/CCleanFilenames.h"

#include "format/cfid3lib.h"
#include "model/FileError.h"
#include "ops/FileMove.h"
#include "tags/FileAccess.h"

const QString& CCleanFilenames::Label()
{
    static const QString label = QStringLiteral("Cleaned Filename");
    return label;
}

void CCleanFilenames::CleanRow(int row, const QString& path)
{
    // UpdateRowPath runs only after CleanFileName has returned, so a throw from the rename leaves
    // the row as it was.
    m_model.UpdateRowPath(m_working, row, CleanFileName(path));
}

QString CCleanFilenames::CleanFileName(const QString& path) const
{
    // nameStart is 0 for a path without '/', so the whole path is then taken as the name.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QStringView stem = cfid3lib::NameWithoutExtension(path);
    const QString extension = path.mid(nameStart + stem.size()).toLower();
    const QString cleanStem = m_correctCase(stem.toString());
    // A stem of only blanks, "_" or "%20" cleans to nothing; the bare
    // extension would hide the file.
    if (cleanStem.isEmpty() && !stem.isEmpty())
        throw FileError(FileCause::badPath, path);

    const QString newPath = path.left(nameStart) + FitNameLength(cleanStem + extension, extension.size());
    MakeFileWritable(path);
    MoveFileNoReplace(path, newPath);
    return newPath;
}
