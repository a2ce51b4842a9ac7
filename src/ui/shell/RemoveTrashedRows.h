#pragma once
// The row bookkeeping after files went to the trash: each trashed file's row
// leaves both lists' row orders; its records stay where they are until the
// next scan, as every removed row's do.

#include <QStringList>

class CFileListModel;

// Removes the row showing each path from both lists; a path no list shows is
// skipped. Returns how many files lost their rows.
int RemoveTrashedRows(CFileListModel& model, const QStringList& trashed);
