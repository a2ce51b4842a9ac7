/*
 * Saves HOME and XDG_DATA_HOME, each with its value and whether it was set, then points them into
 * the temporary folder; the destructor restores or unsets each one, so trashed files land under
 * home/data/Trash.
 */
#include "TemporaryTrash.h"

#include <QDir>

TemporaryTrash::TemporaryTrash()
{
    for (const char* name : {"HOME", "XDG_DATA_HOME"})
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    QDir().mkpath(m_root.filePath(QStringLiteral("home/data")));
    qputenv("HOME", m_root.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("home/data")).toUtf8());
}

TemporaryTrash::~TemporaryTrash()
{
    for (const Saved& s : m_saved) {
        // wasSet tells an empty value apart from an unset variable.
        if (s.wasSet)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
}

QString TemporaryTrash::FilesFolder() const
{
    return m_root.filePath(QStringLiteral("home/data/Trash/files"));
}

QStringList TemporaryTrash::Names() const
{
    return QDir(FilesFolder()).entryList(QDir::Files, QDir::Name);
}
