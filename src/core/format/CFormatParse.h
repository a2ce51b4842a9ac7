#pragma once
// Parses a filename format text, such as "<Artist> - <Title>", into a
// CParsedFormat. A rejected text is reported through the notifier.

#include "format/CParsedFormat.h"

#include <QString>

class Notifier;

class CFormatParse {
public:
    CFormatParse(QString text, Notifier& notifier);

    // True when `text` is a valid format; `format` then holds it. On false,
    // `format` has no tokens and must not be used.
    bool Parse();

    // Validates a prefix, separator or suffix, showing the message itself.
    bool CheckFormatPart(const QString& part) const;
    static bool IsKnownToken(QStringView token);

    QString text;
    CParsedFormat format;

private:
    bool Fail();

    Notifier& m_notifier;
};
