#pragma once
// The options of renaming by format, as the "File Rename" page edits them.

#include <QString>

struct RenameOptions {
    // Put leadZeros1 before track numbers below 10 and leadZeros2 before
    // those from 10 to 99 (at most 3 characters each).
    bool useLeadZeros = false;
    QString leadZeros1 = QStringLiteral("0");
    QString leadZeros2 = QStringLiteral("0");
    // Append " - " and the bitrate text, then " - " and the mode text, to
    // a new file name.
    bool appendBitrate = false;
    bool appendMode = false;

    bool operator==(const RenameOptions&) const = default;
};
