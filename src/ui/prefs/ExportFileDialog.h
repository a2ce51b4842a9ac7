#pragma once
// The save dialog of Export Data.

#include "model/Columns.h"

#include <QString>

#include <optional>

class QWidget;

// The filter of the save dialog: tab-delimited text first.
QString ExportFileFilter();

// Offers the list's default file name in `folder` with the filter above.
// While the text filter is chosen, a name that does not end in ".txt" gets
// it, before the dialog asks whether to replace an existing file. Nothing
// when cancelled.
std::optional<QString> AskExportFileName(QWidget* parent, TagList list, const QString& folder);
