#pragma once
// Text folded for searching, so that a search ignores letter case and
// accents: the compatibility decomposition of every character without its
// combining marks, case-folded, as UTF-8. "Café", "CAFE" and "café" (with a
// combining accent) all fold to "cafe". Control characters fold to a blank,
// so no folded text holds kFoldedColumnEnd.

#include <QByteArray>
#include <QStringView>

// Ends each column's text in a folded row.
constexpr char kFoldedColumnEnd = '\x1f';

// Appends the folded form of `text` to `out`.
void AppendFolded(QByteArray& out, QStringView text);
QByteArray FoldForSearch(QStringView text);
