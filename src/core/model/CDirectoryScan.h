#pragma once
// Lists every MP3 file of a folder (and of its subfolders when recursing)
// into the list model: a counting pass sizes the arrays, a reading pass reads
// each file's MPEG properties and both tags, then the records are linked and
// both row arrays sorted by file name.

#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "model/CTextPool.h"

#include <functional>
#include <memory>
#include <set>
#include <sys/types.h>
#include <utility>

class CReadAhead;

using FolderKey = std::pair<dev_t, ino_t>;
using FolderSet = std::set<FolderKey>;

class CDirectoryScan {
public:
    CDirectoryScan(CFileListModel& model, CStatusLine& statusLine, bool recurse);
    ~CDirectoryScan();

    // Called once per directory entry of both passes, so a window can
    // repaint and set `cancelRequested` (Escape). A scan stopped while it
    // counts reads no file.
    std::function<void()> pumpMessages;
    bool cancelRequested = false;

    // Rebuilds the model from `folder`. A stopped scan keeps the files read so far.
    void Run(const QString& folder);

    // Reads one file's records; failures become default records and a status.
    // Returns false when the file's start had to come from the disk.
    static bool ReadFile(const QString& path, structszMpgHeader& mpeg, structID3v11& v1,
                         structID3v2x& v2, CErrorStatus& status);

private:
    int CountFiles(const QString& folder);
    void ReadFiles(const QString& folder);

    CTextPool m_texts;    // the texts the records of this scan share
    std::unique_ptr<CReadAhead> m_readAhead;  // from the first file read from the disk to the end of the reading pass
    QString m_folder;                         // the folder being read
    FolderSet m_visited;  // the folders on the current path down (empty between passes), against link loops
    CFileListModel& m_model;
    CStatusLine& m_status;
    bool m_recurse;
    bool m_skippedFolders = false;  // the counting pass passed a subfolder by
};
