#include "ops/CRenameFiles.h"

#include "model/FileError.h"
#include "model/Notifier.h"
#include "ops/FileMove.h"
#include "ops/RenameTargets.h"
#include "tags/FileAccess.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr QChar kSlash = QLatin1Char('/');

QString FolderOf(const QString& path) { return path.left(path.lastIndexOf(kSlash) + 1); }

// Removes `folders`, innermost first, while they are empty; a folder that
// holds anything is kept, and so are those above it.
void RemoveEmptyFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (::rmdir(QFile::encodeName(folder).constData()) != 0)
            return;
    }
}

// The target folder of one move, and the folders made for it.
struct FolderChain {
    QString folder;      // with one trailing "/"
    QStringList created;  // innermost first
};

// Creates the folders of `pieces` (see TargetFolders). A chain that would
// leave its place fails before anything is made. Failures to create are
// left for the move.
FolderChain MakeFolderChain(const QStringList& pieces, qsizetype levelCount)
{
    const FolderTarget target = TargetFolders(pieces, levelCount);
    FolderChain chain{target.root, {}};
    for (const QString& name : target.names) {
        chain.folder += name;
        if (MakeFolder(chain.folder))
            chain.created.prepend(chain.folder);
        chain.folder += kSlash;
    }
    return chain;
}

// After a move up from `oldFolder` into `newFolder`: the folders from the
// old one up to, not including, the new one, innermost first. Empty when
// the new folder is not above the old one (whole folder names compared).
QStringList FoldersLeftBehind(const QString& oldFolder, const QString& newFolder)
{
    const QString from = QDir::cleanPath(oldFolder);
    QString above = QDir::cleanPath(newFolder);  // keeps a trailing "/" only for the root
    if (!above.endsWith(kSlash))
        above += kSlash;
    QStringList folders;
    if (!from.startsWith(above))
        return folders;
    for (QString folder = from; folder.size() > above.size(); folder.truncate(folder.lastIndexOf(kSlash)))
        folders.append(folder);
    return folders;
}

}  // namespace

CRenameFiles::CRenameFiles(CFileListModel& model, TagList working, const CustomFormats& formats,
                           Notifier& notifier)
    : m_model(model),
      m_working(working),
      m_useNameFormat(formats.useNameFormat),
      m_useDirFormat(formats.useDirFormat),
      m_engine(formats.currentNameFormat, formats.currentDirFormat, notifier, formats.renameOptions),
      m_notifier(notifier)
{
}

QString CRenameFiles::Label() const
{
    if (m_useNameFormat && m_useDirFormat)
        return QStringLiteral("Renamed using Filename && Directory Format");
    if (m_useNameFormat)
        return QStringLiteral("Renamed using Filename Format");
    return QStringLiteral("Renamed using Directory Format");
}

const QString& CRenameFiles::CreateDirectoriesLabel()
{
    static const QString label = QStringLiteral("Created Directories");
    return label;
}

bool CRenameFiles::CheckDirFormatBox(const CustomFormats& formats, Notifier& notifier)
{
    if (!formats.useDirFormat)
        notifier.Inform(QStringLiteral("Please specify and check the directory format box"));
    return formats.useDirFormat;
}

void CRenameFiles::RenameByFormat(int row, const QString& path)
{
    if (!m_useDirFormat) {
        m_model.UpdateRowPath(m_working, row, RenameFileByFormat(path, row));
        return;
    }
    // Renamed and moved at once: the file takes its final path in one step.
    QString name;
    if (m_useNameFormat) {
        name = NewFileName(path, row);
        MakeFileWritable(path);
    }
    m_model.UpdateRowPath(m_working, row, MoveFileByDirFormat(row, name));
}

void CRenameFiles::CreateDirectories(int row, const QString& path)
{
    if (!MakeFileWritable(path))
        throw FileError::FromErrno(errno, path);
    m_model.UpdateRowPath(m_working, row, MoveFileByDirFormat(row));
}

QString CRenameFiles::NewFileName(const QString& oldPath, int row) const
{
    const bool v1 = m_working == TagList::V1;
    const QString built = v1 ? m_engine.BuildFileNameV1(*m_model.v1Rows[row])
                             : m_engine.BuildFileNameV2(*m_model.v2Rows[row]);
    if (built.isEmpty())
        throw FileError(FileCause::emptyBuiltName, oldPath);
    const QString name =
        NewFileNameOf(built, v1 ? m_model.v1Rows[row]->mpeg : m_model.v2Rows[row]->mpeg, m_engine.options);
    if (name.isEmpty())
        throw FileError(FileCause::badPath, oldPath);
    return name;
}

QString CRenameFiles::RenameFileByFormat(const QString& oldPath, int row)
{
    const QString newPath = FolderOf(oldPath) + NewFileName(oldPath, row);
    MakeFileWritable(oldPath);
    MoveFileNoReplace(oldPath, newPath);
    return newPath;
}

QString CRenameFiles::MoveFileByDirFormat(int row, const QString& newName)
{
    const structFilePathData& path = m_model.RowPath(m_working, row);
    const QString oldPath = path.filePath;
    FolderChain chain;
    QString newPath;
    try {
        chain = MakeFolderChain(BuildFolderList(row), m_engine.dirFormat.levels.size());
        newPath = chain.folder + (newName.isEmpty() ? path.fileName : newName);
        MoveFileNoReplace(oldPath, newPath);
    } catch (const OsError& e) {
        RemoveEmptyFolders(chain.created);
        m_notifier.Inform(QString::fromStdString(std::generic_category().message(e.code())));
        throw;
    }
    RemoveEmptyFolders(FoldersLeftBehind(FolderOf(oldPath), chain.folder));
    return newPath;
}

QStringList CRenameFiles::BuildFolderList(int row) const
{
    return m_working == TagList::V1 ? m_engine.BuildFolderListV1(*m_model.v1Rows[row])
                                    : m_engine.BuildFolderListV2(*m_model.v2Rows[row]);
}
