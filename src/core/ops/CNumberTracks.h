#pragma once
// Number Tracks: gives the selected files track numbers in the list's order,
// counting from `start`. The ID3v2.x track (TRCK) gets the number with at
// least `digits` digits ("07"), and with `addTotal` the number of files
// numbered together ("07/12", the total with the same digits). With
// `perFolder` every folder counts on its own, from `start`, and its files
// are the total. The ID3v1.1 track is the byte alone: a number past 255 does
// not fit and that file fails. A file that already has its number is not
// touched; a file without a tag gets one.

#include "ops/TagChanges.h"

#include <QHash>

struct NumberingOptions {
    int start = 1;
    int digits = 1;
    bool addTotal = false;
    bool perFolder = false;
};

inline constexpr int numberingMaxDigits = 6;

class CNumberTracks {
public:
    // Numbers `rows` of `list` in the order given.
    CNumberTracks(const CFileListModel& model, TagList list, const QList<int>& rows, NumberingOptions options);

    // "Numbered Tracks"
    static QString Label();

    // The track text the file of `row` gets ("07/12"); empty for a row that
    // is not numbered.
    QString TrackText(int row) const;

    TagChangePlan Plan(const CFileListModel& model, int row) const;
    ChangePreview Preview(const CFileListModel& model) const;

    // The per-file work: writes the plan of `row`, then reads both rows of
    // the file again. Throws FileError and OsError.
    void NumberRow(CFileListModel& model, int row) const;

private:
    struct Number {
        int number;
        int total;
    };

    TagList m_list;
    QList<int> m_rows;
    NumberingOptions m_options;
    QHash<int, Number> m_numbers;  // by row
};
