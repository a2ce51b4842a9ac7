#pragma once
// The table of a file list: full-row, many-row selection that stays visible
// without the focus, grid lines, movable columns and fixed row heights. It
// turns the list's keys, double clicks and context-menu requests into
// signals, and types ahead through the list's own find function.

#include <QElapsedTimer>
#include <QTableView>

#include <functional>

class CFileTableView : public QTableView {
    Q_OBJECT
public:
    explicit CFileTableView(QWidget* parent = nullptr);

    // The row whose file name begins with `text`, searching from `start`
    // with wrap-around; -1 for none.
    std::function<int(const QString& text, int start)> findPrefix;

    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    // A command id of app/CommandId.h, from a key.
    void commandKey(int id);
    // Ctrl+A.
    void selectAllKey();
    // The context menu at `globalPos` for `row` (-1: empty space), or by
    // the menu key (`byKey`).
    void menuRequested(const QPoint& globalPos, int row, bool byKey);
    // A double click on a row.
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Label tips: a cell whose text does not fit shows it whole in a tip.
    bool viewportEvent(QEvent* event) override;

private:
    QString m_search;
    QElapsedTimer m_searchTimer;
    int m_searchRow = -1;  // the row the last search left current
};
