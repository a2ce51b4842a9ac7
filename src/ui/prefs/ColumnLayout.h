#pragma once
// The display order and widths of one list's columns as the Show/Hide
// Columns page reads and stores them. A width of 0 hides a column.

#include "model/Columns.h"
#include "settings/CAppSettings.h"

#include <QList>

struct ColumnLayout {
    QList<int> order;  // column index shown at each position: every column once
    QList<int> widths; // by column index
};

// The settings of the ID3v1.1 or the ID3v2.x list.
ListSettings& SettingsOfList(CAppSettings& settings, TagList list);

// The indices of `names`, in order, skipping a name that is no column.
QList<int> ColumnsByName(TagList list, const QStringList& names);

// The width a column gets when it is shown again, from the list's client
// width `listWidth` in pixels (q = listWidth / 4, whole numbers throughout).
int ShownAgainWidth(TagList list, int column, int listWidth);

// The stored layout of `settings`, made whole: an order whose front does
// not name every column exactly once gives the list's default order; a missing or negative width
// gives the column's shown-again width; a width is taken modulo 65536, as
// the list takes it.
ColumnLayout ReadColumnLayout(TagList list, const ListSettings& settings, int listWidth);
