/*
 * Reads one list's column order and widths from its settings and fills in what is missing or
 * malformed. An order that is not a permutation of all columns falls back to the default order. A
 * missing or negative width falls back to a width derived from the list's client width.
 */
#include "prefs/ColumnLayout.h"

#include "lists/CListDlg.h"

#include <algorithm>

ListSettings& SettingsOfList(CAppSettings& settings, TagList list)
{
    return list == TagList::V1 ? settings.v1 : settings.v2;
}

QList<int> ColumnsByName(TagList list, const QStringList& names)
{
    QList<int> columns;
    for (const QString& name : names) {
        const int column = ColumnByName(list, name);
        if (column >= 0)
            columns.append(column);
    }
    return columns;
}

int ShownAgainWidth(TagList list, int column, int listWidth)
{
    const int w = listWidth;
    // Example: listWidth 400 gives q 100, so column 0 gets 200, column 4 gets 25, column 7 gets
    // 50, column 11 gets 33 and column 13 gets 66.
    const int q = w / 4;
    switch (column) {
    case 0:
        return 2 * q;
    case 4: case 6: case 18: case 19: case 20: case 21:
        return w / 16;
    case 22: case 23:
        // 22 is Status in the ID3v1.1 list, Lyrics in the ID3v2.x list.
        return list == TagList::V1 ? q : w / 16;
    case 7: case 8: case 9: case 10: case 14: case 16:
        return w / 8;
    case 11: case 12: case 15: case 17:
        return q / 3;
    case 13:
        return 2 * q / 3;
    default:
        return q;
    }
}

ColumnLayout ReadColumnLayout(TagList list, const ListSettings& settings, int listWidth)
{
    const int count = ColumnCount(list);
    ColumnLayout layout;

    // The order counts when its first `count` numbers name every column once.
    const QList<int> front = settings.colOrder.mid(0, count);
    QList<int> sorted = front;
    std::sort(sorted.begin(), sorted.end());
    bool everyColumnOnce = sorted.size() == count;
    // Sorted, the front must read 0, 1, ..., count-1. {2, 0, 2} sorts to {0, 2, 2} and fails at
    // position 1, and a front shorter than count fails the size check.
    for (int i = 0; everyColumnOnce && i < count; ++i)
        everyColumnOnce = sorted[i] == i;
    layout.order = everyColumnOnce ? front : CListDlg::DefaultColumnOrder(list);

    for (int c = 0; c < count; ++c) {
        const int stored = c < settings.colWidth.size() ? settings.colWidth[c] : -1;
        layout.widths.append(stored >= 0 ? stored % 65536 : ShownAgainWidth(list, c, listWidth));
    }
    return layout;
}
