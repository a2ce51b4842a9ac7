#pragma once
// Points the home and data folders into a temporary folder for its life, so
// files moved to the trash land in a trash of its own and the user's trash
// is never touched. The temporary folder is on the same file system as the
// other temporary folders, so the trash used is the home one.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class TemporaryTrash {
public:
    TemporaryTrash();
    ~TemporaryTrash();
    TemporaryTrash(const TemporaryTrash&) = delete;
    TemporaryTrash& operator=(const TemporaryTrash&) = delete;

    // The folder the trashed files are in.
    QString FilesFolder() const;
    // The names of the trashed files, sorted.
    QStringList Names() const;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir m_root;
    QList<Saved> m_saved;
};
