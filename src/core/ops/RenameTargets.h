#pragma once
// Where Rename Files and Create Directory put a file, worked out without
// touching it: the new file name and the folder of a move by the directory
// format. The commands and the format sheet's preview share these.

#include "format/cfid3lib.h"

#include <QString>
#include <QStringList>

// The name the filename format gives the file of `record`: the built name,
// then " - " and the bitrate and " - " and the mode as the options say, the
// forbidden characters removed, fit to the file system's name length. Empty
// when nothing usable was built (no tag, every used field empty, or only
// the extension would be left).
QString NewFileNameV1(const cfid3lib& engine, const structID3v11& record);
QString NewFileNameV2(const cfid3lib& engine, const structID3v2x& record);
// The same for a name `built` by the engine (BuildFileNameV1/V2) for a file
// with the MPEG texts `mpeg` (none: empty texts).
QString NewFileNameOf(const QString& built, const structszMpgHeader* mpeg, const RenameOptions& options);

// The folder chain of a move: the root with one trailing "/", and the
// folder names below it in order, empty levels left out.
struct FolderTarget {
    QString root;
    QStringList names;

    // root + every name, each followed by "/".
    QString Folder() const;
};

// The chain of `pieces` (BuildFolderListV1/V2: the root, then the base
// folders, then one name per level, the last `levelCount` of them built
// from tags and fit to the file system's name length). Throws
// OsError(EINVAL) when there are no pieces or a level would add a path
// level, cut the path short, or stay in or climb out of its folder.
FolderTarget TargetFolders(const QStringList& pieces, qsizetype levelCount);
