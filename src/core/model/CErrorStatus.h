#pragma once
// The result of the last operation on one file, shown in the "Status" column.

#include <QString>

class CErrorStatus {
public:
    virtual ~CErrorStatus() = default;

    // "OK", or "ERROR: " and a clear message.
    QString GetText() const;

    int osError = 0;    // errno of the last failure, 0 = none
    int fileCause = 0;  // FileCause of the last file error, 0 = none
    QString message;    // a text of its own for the file error, shown instead of the cause's
};
