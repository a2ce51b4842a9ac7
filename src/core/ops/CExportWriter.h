#pragma once
// Export data: the selected rows of one list as tab-delimited text. Line 1
// names the export columns; then one line per selected row in the list's
// current order. Every field is the list's cell text in double quotes,
// fields are separated by one TAB, lines end with CR LF, the text is UTF-8
// without byte-order mark. Quotes, TABs and line breaks inside a text are
// written as they are, never escaped: the file keeps the layout every
// existing reader of these exports expects (a title with a double quote
// stands unescaped inside its quotes, a comment with a line break breaks its
// line), and no tag text is changed on its way out.

#include "model/CFileListModel.h"
#include "model/Columns.h"
#include "model/Notifier.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CExportWriter {
public:
    enum class Result {
        Written,      // the file holds the export
        NoSelection,  // no row selected: "No items were selected!\n" was shown
        NoColumns,    // the export column list is empty: nothing written, nothing said
        NotTxt,       // the name does not end in ".txt": nothing written, nothing said
        WriteFailed,  // the file could not be created or written: a message was shown
    };

    // True when the last four characters of `path` are ".txt" in any letter case.
    static bool IsExportFileName(const QString& path);

    // The export columns that lie within the list's columns, in order.
    static QList<int> ValidColumns(TagList list, const QList<int>& columns);

    // The header line alone (CR LF included).
    static QByteArray HeaderLine(TagList list, const QList<int>& columns);
    // The header line and one line per row of `rows` that exists, in
    // ascending row order whatever order `rows` has (duplicates once).
    // Columns outside the list are skipped. With no valid column, empty.
    static QByteArray BuildText(const CFileListModel& model, TagList list, const QList<int>& rows,
                                const QList<int>& columns);
    // The same text handed to `sink` in pieces of whole lines as it is made,
    // so a long list never stands in memory twice over.
    using TextSink = std::function<void(const QByteArray&)>;
    static void WriteText(const CFileListModel& model, TagList list, const QList<int>& rows,
                          const QList<int>& columns, const TextSink& sink);

    // Steps 4 to 7 of the export (the option page and the file dialog are the
    // window's): checks the selection and the columns, then writes the file
    // whole and atomically (the old file stays until the new one is complete).
    static Result Export(const CFileListModel& model, TagList list, const QList<int>& selectedRows,
                         const QList<int>& columns, const QString& path, Notifier& notifier);

    // A column list as a user types it: names (letter case ignored) or
    // indices, separated by commas, for example "FileName,Title,6". Returns
    // nothing and sets `error` when an element names no column of the list.
    static std::optional<QList<int>> ParseColumnList(TagList list, const QString& text, QString* error = nullptr);

    // The default file names of the save dialog.
    static QString DefaultFileName(TagList list);
};
