/*
 * Each cover command works on one row: it takes the file path from the model, changes the file's
 * ID3v2 pictures, then calls RefreshFileRows so the list shows the new tag. CFolderImages
 * remembers the last folder together with its loaded image or the cause of its refusal, so the
 * files of one folder share a single lookup and load. Extraction reads a picture, names it with
 * CoverFileName and hands the bytes to WriteImageFile. WriteImageFile fills a temporary file,
 * gives it its permissions, flushes it and then renames or moves it into place. FindImageNamed
 * serves both the folder-image lookup and the check for an existing cover.
 */
#include "ops/CoverArt.h"

#include "model/FileError.h"
#include "model/RowRefresh.h"
#include "ops/FileMove.h"
#include "tags/CTemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <initializer_list>
#include <sys/stat.h>

namespace {

// The first file of `folder` named one of `stems` with one of the image
// extensions, in that order, letter case ignored; empty when none.
QString FindImageNamed(const QString& folder, std::initializer_list<const char*> stems)
{
    // Candidate names in order of preference: each stem with each extension in turn (cover.jpg,
    // cover.jpeg, cover.png, folder.jpg, and so on), so any "cover" image wins over any "folder"
    // image.
    QStringList wanted;
    for (const char* stem : stems) {
        for (const char* extension : {".jpg", ".jpeg", ".png"})
            wanted.append(QLatin1String(stem) + QLatin1String(extension));
    }
    // Name filters ignore letter case.
    const QDir dir(folder);
    // The listing only says which candidates exist. Preference comes from the outer loop over
    // `wanted`, so with Folder.PNG and cover.jpeg both present, cover.jpeg is returned.
    const QStringList names = dir.entryList(wanted, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : wanted) {
        for (const QString& found : names) {
            // The filter matched without regard to case, so `found` keeps the spelling on disk and
            // the returned path uses that spelling.
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(found);
        }
    }
    return {};
}

// The permission bits a new file gets: 0666 less the process's umask.
mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // umask of 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

QString SetCoverLabel()
{
    return QStringLiteral("Set Covers");
}

QString SetCoverFromFolderLabel()
{
    return QStringLiteral("Set Covers from Folder Images");
}

QString ExtractCoversLabel()
{
    return QStringLiteral("Extracted Covers");
}

QString RemoveCoversLabel()
{
    return QStringLiteral("Removed Covers");
}

void SetCoverOfFile(CFileListModel& model, TagList list, int row, const CoverImage& image, PictureType type)
{
    WriteID3v2Picture(model.RowPath(list, row).filePath, image, type);
    RefreshFileRows(model, list, row);
}

QString FindFolderImage(const QString& folder)
{
    return FindImageNamed(folder, {"cover", "folder", "front"});
}

const CoverImage& CFolderImages::ImageFor(const QString& path)
{
    // The cache is keyed by absolute folder path. A return to an earlier folder after visiting
    // another looks that folder up again.
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != m_folder) {
        m_folder = folder;
        m_image.reset();
        // Cleared before the lookup so that a failure in the new folder never keeps the previous
        // folder's image or cause.
        m_refusal = FileCause::none;
        const QString image = FindFolderImage(folder);
        try {
            // A missing image goes through the same catch as a load failure, so both are stored as
            // the refusal.
            if (image.isEmpty())
                throw FileError(FileCause::noFolderImage);
            m_image = CoverImage::Load(image);
        } catch (const FileError& e) {
            m_refusal = e.cause();
        }
    }
    // Once a folder has been refused, every later file in it throws the same cause under its own
    // path, without a new lookup.
    if (!m_image)
        throw FileError(m_refusal, path);
    return *m_image;
}

void SetCoverFromFolderOfFile(CFileListModel& model, TagList list, int row, CFolderImages& images,
                              PictureType type)
{
    SetCoverOfFile(model, list, row, images.ImageFor(model.RowPath(list, row).filePath), type);
}

QString CoverFileName(const ID3v2Picture& picture)
{
    // The content of the bytes decides first; the MIME type is consulted only when the bytes give
    // an unknown kind, e.g. unknown bytes with "image/PNG" give png.
    ImageKind kind = ImageKindOf(picture.data);
    if (kind == ImageKind::unknown && picture.mimeType.contains(QLatin1String("png"), Qt::CaseInsensitive))
        kind = ImageKind::png;
    return QStringLiteral("cover.") + ImageExtension(kind);
}

QString ExtractCoverOfFile(const QString& path, const QString& toFolder, std::optional<PictureType> type)
{
    const std::optional<ID3v2Picture> picture = ReadID3v2Picture(path, type);
    // A picture that is only a link carries no image bytes, so it counts as no picture.
    if (!picture || picture->IsLink())
        throw FileError(FileCause::noPicture, path);
    const QString name = CoverFileName(*picture);
    QString target;
    if (toFolder.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        // Any cover image of the three extensions in any case blocks the write, not only a file
        // with exactly `name`.
        if (!FindImageNamed(folder, {"cover"}).isEmpty())
            throw FileError(FileCause::imageExists, path);
        target = QDir(folder).filePath(name);
    } else {
        // The extension includes its dot. Song.live.mp3 written to /out with a png picture gives
        // /out/Song.live.png, since completeBaseName drops only the last suffix.
        const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')));
        target = QDir(toFolder).filePath(QFileInfo(path).completeBaseName() + extension);
    }
    // Passing false means an existing image file at the target fails with imageExists instead of
    // being overwritten.
    WriteImageFile(target, picture->data, false);
    return target;
}

void WriteImageFile(const QString& path, const QByteArray& bytes, bool replace)
{
    const QByteArray target = QFile::encodeName(path);
    try {
        CTemporaryFile file(target, "image-");
        file.Append(bytes);
        struct stat mode {};
        // Only st_mode is filled in, which is the one field TakeMode is given here.
        mode.st_mode = NewFileMode();
        file.TakeMode(mode);
        file.Flush();
        file.Link();
        // A plain rename overwrites an existing target, whereas MoveFileNoReplace fails with
        // EEXIST instead.
        if (replace) {
            if (::rename(file.Name().constData(), target.constData()) != 0)
                throw OsError(errno);
        } else {
            MoveFileNoReplace(QFile::decodeName(file.Name()), path);
        }
        // Reached only after the rename or move has succeeded.
        file.MarkNamed();
    } catch (const OsError& e) {
        // EEXIST can come from MoveFileNoReplace when the target already exists; every other errno
        // is reported as a read or write failure.
        if (e.code() == EEXIST)
            throw FileError(FileCause::imageExists, path);
        throw FileError::FromErrno(e.code(), path);
    }
}

void RemoveCoversOfFile(CFileListModel& model, TagList list, int row, std::optional<PictureType> type)
{
    // With no `type`, every picture is removed.
    RemoveID3v2Pictures(model.RowPath(list, row).filePath, type);
    RefreshFileRows(model, list, row);
}
