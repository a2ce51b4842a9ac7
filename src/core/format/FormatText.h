#pragma once
// Text rules shared by the format engine and the case rules. White space is
// blank, tab, line feed, vertical tab, form feed and carriage return only.

#include <QLatin1String>
#include <QString>
#include <QStringView>

class Notifier;

bool IsBlank(QChar c);
QStringView TrimStart(QStringView text);
QStringView TrimEnd(QStringView text);
QStringView Trim(QStringView text);

// False, after the message naming every character of `forbidden`, when
// `text` holds one of them.
bool CheckForbiddenChars(QStringView text, QLatin1String forbidden, Notifier& notifier);

// `name` without the characters of kNamePartChars and without control
// characters (below 32), white space trimmed at both ends.
QString RemoveForbiddenChars(QStringView name);

// Tag text made fit to stand inside one folder name: "/" would add a path
// level and a control character (NUL above all) could cut the path short,
// so both are removed.
QString RemovePathChars(const QString& text);

// `name` without the dots it starts with, and the blanks among them, so
// that a name built from tag text names no hidden file or folder. With
// `alsoForbidden`, the characters RemoveForbiddenChars takes out are passed
// over too, so that their later removal cannot bring a dot to the front. A
// name that does not start with a dot this way comes back unchanged.
QString DropLeadingDots(const QString& name, bool alsoForbidden);

// `text` without trailing white space (shares `text` when there is none).
QString TrimmedEnd(const QString& text);

// True for ".", ".." and any other name made of dots only: such a name
// would stay in or climb out of its folder instead of naming a new one.
bool IsOnlyDots(QStringView name);
