/*
 * Works out where a rename or move would put a file, without touching it. NewFileNameOf builds the
 * new file name: it puts the MPEG texts before a four-character extension, removes forbidden
 * characters and fits the length. TargetFolders checks the tag-built levels of a folder list and
 * gathers them under a root ending in one slash. FolderTarget::Folder joins that chain back into a
 * single path.
 */
#include "ops/RenameTargets.h"

#include "format/FormatText.h"
#include "model/FileError.h"
#include "ops/FileMove.h"

#include <cerrno>

namespace {

constexpr QChar kSlash = QLatin1Char('/');

// Every trailing slash is chopped before one is added, so "/music//" gives "/music/" and an empty
// folder gives "/".
QString WithOneTrailingSlash(QString folder)
{
    while (folder.endsWith(kSlash))
        folder.chop(1);
    return folder + kSlash;
}

// A level name that would add a path level, cut the path short, or stay in
// or climb out of its folder instead of naming a new one.
bool LeavesItsLevel(const QString& name)
{
    return name.contains(kSlash) || name.contains(QChar(0)) || IsOnlyDots(name);
}

}  // namespace

QString NewFileNameOf(const QString& built, const structszMpgHeader* mpeg, const RenameOptions& options)
{
    if (built.isEmpty())
        return {};
    // The last four characters, as in ".mp3", are taken as the extension and put back after the
    // appended texts.
    const QString extension = built.right(4);
    QString appended;
    if (options.appendBitrate)
        appended += QStringLiteral(" - ") + (mpeg ? mpeg->bitrate : QString());
    if (options.appendMode)
        appended += QStringLiteral(" - ") + (mpeg ? mpeg->mode : QString());
    // Forbidden characters are removed before the length is fitted, and FitNameLength is told the
    // size of the appended texts plus the extension as its second argument.
    const QString name = FitNameLength(RemoveForbiddenChars(built.chopped(extension.size()) + appended + extension),
                                       appended.size() + extension.size());
    // A name that is only the extension would hide the file.
    return name.size() <= extension.size() ? QString() : name;
}

QString NewFileNameV1(const cfid3lib& engine, const structID3v11& record)
{
    return NewFileNameOf(engine.BuildFileNameV1(record), record.mpeg, engine.options);
}

QString NewFileNameV2(const cfid3lib& engine, const structID3v2x& record)
{
    return NewFileNameOf(engine.BuildFileNameV2(record), record.mpeg, engine.options);
}

QString FolderTarget::Folder() const
{
    QString folder = root;
    for (const QString& name : names)
        folder += name + kSlash;
    return folder;
}

FolderTarget TargetFolders(const QStringList& pieces, qsizetype levelCount)
{
    if (pieces.isEmpty())
        throw OsError(EINVAL);
    QStringList names = pieces.mid(1);
    // Only the last levelCount names, the ones built from tags, are fitted and checked. For pieces
    // ["/m", "base", "Artist", "Album"] and levelCount 2, the root is already split off and the
    // loop covers "Artist" and "Album".
    for (qsizetype i = names.size() - levelCount; i < names.size(); ++i) {
        names[i] = FitNameLength(names[i]);
        if (LeavesItsLevel(names[i]))
            throw OsError(EINVAL);
    }
    // Empty levels are dropped only after the check, so an empty tag field adds no folder level
    // instead of an empty path segment.
    names.removeAll(QString());
    return {WithOneTrailingSlash(pieces.first()), names};
}
