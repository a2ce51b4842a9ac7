#pragma once
// One parsed directory format: a base folder and the folder levels below it.

#include "format/CParsedFormat.h"

#include <QList>
#include <QString>

struct CParsedDirFormat {
    // The marker "<Current Folder>/", or an absolute folder that starts and
    // ends with "/" (e.g. "/music/Songs/").
    QString base;
    // One entry per folder below the base, outermost first.
    QList<CParsedFormat> levels;

    bool operator==(const CParsedDirFormat&) const = default;
};
