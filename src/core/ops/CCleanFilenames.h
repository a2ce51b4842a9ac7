#pragma once
// Clean Filenames: each selected file is renamed in its folder to the
// corrected letter case of its name, with a lower-case extension, e.g.
// "the_beatles - help!.MP3" to "The Beatles - Help!.mp3". A name that is
// taken is never replaced: that file fails.

#include "model/CFileListModel.h"
#include "ops/CorrectCase.h"

#include <QString>

class CCleanFilenames {
public:
    CCleanFilenames(CFileListModel& model, TagList working, const CaseSettings& settings = {})
        : m_model(model), m_working(working), m_correctCase(settings)
    {
    }

    static const QString& Label();

    // One file of the batch: cleans its name and shows the new path in both
    // lists. Throws as CleanFileName does; the rows then stay as they were.
    void CleanRow(int row, const QString& path);

    // Renames `path` to its cleaned name and returns the new path. Throws
    // FileError when the cleaned name would be empty, OsError with errno
    // when the rename fails.
    QString CleanFileName(const QString& path) const;

private:
    CFileListModel& m_model;
    TagList m_working;
    CorrectCase m_correctCase;
};
