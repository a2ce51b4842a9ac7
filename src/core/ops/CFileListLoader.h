#pragma once
// Builds the list model from what a script names: folders and files. A
// folder is scanned as Refresh List scans it (CDirectoryScan: its MP3 files,
// sorted by file name, subfolders when recursing); an MP3 file is read on its
// own as a single-file list. The targets follow one another in the given
// order, and a file met twice is listed once. Both lists show the rows in
// that order.

#include "model/CFileListModel.h"
#include "model/CStatusLine.h"

#include <QStringList>

class CFileListLoader {
public:
    CFileListLoader(CFileListModel& model, CStatusLine& statusLine, bool recurse)
        : m_model(model), m_status(statusLine), m_recurse(recurse)
    {
    }

    // Rebuilds the model from `targets`. A target that CheckTargets refuses
    // contributes nothing.
    void Load(const QStringList& targets);

    // Reads each file of `files` into a fresh model, in the given order, with
    // the status line counting them under the label "Reading". The caller
    // names MP3 files only (CheckTargets).
    static void LoadFiles(CFileListModel& model, const QStringList& files, CStatusLine& statusLine);

    // One line per target that cannot be listed, in order: one that does
    // not exist, and a file whose name does not end in ".mp3" (any letter
    // case; the tag and MPEG code leave such a file alone, so working on it
    // would report success for nothing done).
    static QStringList CheckTargets(const QStringList& targets);

private:
    CFileListModel& m_model;
    CStatusLine& m_status;
    bool m_recurse;
};
