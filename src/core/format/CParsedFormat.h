#pragma once
// One parsed filename format, or one level of a directory format. Example:
// "(<Album>) <Artist> - <Title>!" has prefix "(", tokens "<Album>",
// "<Artist>", "<Title>", separators ") " and " - ", suffix "!".

#include <QString>
#include <QStringList>

struct CParsedFormat {
    // The fixed folder name of a literal directory level; empty for every
    // token format. When set, the other members are empty.
    QString literal;
    // Token texts in format order.
    QStringList tokens;
    // separators[i] stands between tokens[i] and tokens[i + 1]; never empty.
    QStringList separators;
    QString prefix;
    QString suffix;

    bool operator==(const CParsedFormat&) const = default;
};
