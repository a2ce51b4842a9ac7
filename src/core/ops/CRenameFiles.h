#pragma once
// Rename Files by format and Create Directory: new file names built from the
// tags with the filename format, and folder chains built with the directory
// format that the files are moved into. The tag texts are those of the
// working list's records; the files' tags are not read again. Each file is
// one step of the batch frame:
//
//     CRenameFiles renamer(model, WorkingListForTab(tab), formats, notifier);
//     runner.RunBatch(list, selection, renamer.Label(),
//                     [&](int row, const QString& path) { renamer.RenameByFormat(row, path); });
//
// No file ever replaces another: a name that is taken fails for that file.

#include "format/CustomFormats.h"
#include "format/cfid3lib.h"
#include "model/CFileListModel.h"

#include <QString>

class Notifier;

class CRenameFiles {
public:
    // Uses the filename format, the directory format, the two check states
    // and the rename options of `formats`.
    CRenameFiles(CFileListModel& model, TagList working, const CustomFormats& formats, Notifier& notifier);

    // The status-line label of Rename Files for the checked boxes.
    QString Label() const;
    static const QString& CreateDirectoriesLabel();

    // Create Directory needs the "Use Directory Format" box; false, after the
    // message, when it is not checked.
    static bool CheckDirFormatBox(const CustomFormats& formats, Notifier& notifier);

    // One file of Rename Files: renamed by the filename format and/or moved
    // by the directory format as the boxes say; both lists show the new path.
    // A file renamed and moved goes to its final path in one step, so it is
    // never seen renamed but not yet moved.
    void RenameByFormat(int row, const QString& path);
    // One file of Create Directory: made writable, then moved by the
    // directory format; both lists show the new path.
    void CreateDirectories(int row, const QString& path);

    // The name the filename format builds from the record of `row` (with
    // bitrate and mode appended as the options say, forbidden characters
    // removed). Throws FileError: emptyBuiltName when nothing was built (no
    // tag, or the fields used are empty), badPath when nothing usable is left.
    QString NewFileName(const QString& oldPath, int row) const;
    // Renames the file `oldPath` of `row` in its folder to NewFileName and
    // returns the new full path. Throws when there is no name or the rename
    // fails.
    QString RenameFileByFormat(const QString& oldPath, int row);
    // Moves the file of `row` into the folder chain built from its record,
    // creating the folders, under `newName` (its own name when empty) and
    // returns the new full path. When the new folder is above the old one,
    // the folders the move emptied are removed. A failed move shows the
    // system's message, removes the folders made for it, and throws.
    QString MoveFileByDirFormat(int row, const QString& newName = {});

private:
    QStringList BuildFolderList(int row) const;

    CFileListModel& m_model;
    TagList m_working;
    bool m_useNameFormat;
    bool m_useDirFormat;
    cfid3lib m_engine;
    Notifier& m_notifier;
};
