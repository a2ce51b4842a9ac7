#pragma once
// Parses a directory format text, such as "<Current Folder>/<Artist>/<Album>/",
// into a CParsedDirFormat: a base folder and one CParsedFormat per level.
// A rejected text is reported through the notifier.

#include "format/CParsedDirFormat.h"

#include <QString>

class Notifier;

class CDirFormatParse {
public:
    CDirFormatParse(QString text, Notifier& notifier);

    // True when `text` is valid; `format` then holds it and `text` its
    // normalised form (base first, one "/" after every level). On false,
    // `format.levels` must not be used. An empty text is valid: base
    // "<Current Folder>/", no levels.
    bool Parse();

    // Validates the fixed folder text before the first token, showing the
    // message itself.
    bool CheckBaseFolder(const QString& folder) const;

    QString text;
    CParsedDirFormat format;

private:
    Notifier& m_notifier;
};
