/*
 * Sets up the table of one file list and turns its input into signals for the list that owns it.
 * The constructor fixes the look: whole-row extended selection, fixed row heights, a movable and
 * clickable header, and highlight colours that are the same with or without the focus.
 * keyPressEvent, contextMenuEvent and mouseDoubleClickEvent handle Delete, Ctrl+Enter, the menu
 * key, Select All, right clicks and double clicks by emitting signals, and pass every other key to
 * QTableView. keyboardSearch adds up quickly typed letters and asks findPrefix, which works in
 * view rows. viewportEvent shows a cell's text in a tip only when the text is wider than its cell.
 */
#include "lists/CFileTableView.h"

#include "app/CommandId.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

CFileTableView::CFileTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts only on a click in a cell that is already selected, so a double click is left
    // to rowDoubleClicked.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is the font's height plus 6 pixels, and the Fixed mode keeps it so; a 16-pixel
    // font gives 22-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow until a sort column is set.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A minimum of 1 lets a saved width of only a few pixels be applied as it is instead of being
    // raised to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    // The selection stays visible when the list loses the focus.
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
}

void CFileTableView::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is dropped so that the keypad's Delete and Enter act like the main
    // keyboard's.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Delete alone deletes the file and Ctrl+Delete removes its tags; with any other modifier,
    // such as Shift, Delete goes on to QTableView.
    if (key == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ControlModifier)) {
        Q_EMIT commandKey(int(mods == Qt::ControlModifier ? CommandId::RemoveTags : CommandId::DeleteFile));
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ctrl+Enter plays; Enter alone does nothing.
        if (mods == Qt::ControlModifier)
            Q_EMIT commandKey(int(CommandId::Play));
        // Enter is accepted and not passed to QTableView, so it is not handed on to the parent
        // widgets.
        event->accept();
        return;
    }
    if (key == Qt::Key_Menu) {
        // The menu key passes the pointer position, row -1 and byKey set; the owner then uses its
        // current row.
        Q_EMIT menuRequested(QCursor::pos(), -1, true);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Select All is sent as a signal instead of being handled by QTableView, so the owner can
        // take pending edits before the selection changes.
        Q_EMIT selectAllKey();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CFileTableView::keyboardSearch(const QString& search)
{
    // Nothing happens without a find function or with no row shown.
    if (search.isEmpty() || !findPrefix || model() == nullptr || model()->rowCount() == 0)
        return;
    // Letters typed in quick succession, with the row found last still
    // current, add to the text searched.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // A search continues only if the last search has started, its row is still current and the
    // pause is shorter than the platform's typing interval.
    const bool continuing = m_searchTimer.isValid() && current == m_searchRow &&
                            m_searchTimer.elapsed() < QApplication::keyboardInputInterval();
    // Typing "b" and then "e" within the interval searches for "be"; after a longer pause the "e"
    // starts a new search.
    m_search = continuing ? m_search + search : search;
    m_searchTimer.start();

    // Typing one letter again steps to the next file that begins with it;
    // further letters narrow the name from the current file on.
    QString text = m_search;
    int start = current + 1;
    // A text made of one repeated letter, such as "bbb", searches only "b" from the row after the
    // current one, so each further press steps to the next match.
    if (m_search.size() > 1 && m_search.count(m_search.front()) == m_search.size())
        text = m_search.left(1);
    else if (m_search.size() > 1)
        start = std::max(current, 0);
    const int row = findPrefix(text, start);
    // On a miss the current row is remembered, so the next letter quickly typed still adds to the
    // same text.
    m_searchRow = row < 0 ? current : row;
    if (row < 0)
        return;
    const QModelIndex index = model()->index(row, 0);
    // The row found becomes current and the only row selected.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void CFileTableView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse request passes the view row under the pointer, or -1 in empty space; a keyboard
    // request is handled like the menu key.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        Q_EMIT menuRequested(event->globalPos(), index.isValid() ? index.row() : -1, false);
    } else {
        Q_EMIT menuRequested(QCursor::pos(), -1, true);
    }
    event->accept();
}

void CFileTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The signal fires only for the left button on a cell, after QTableView's own handling of the
    // double click.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        Q_EMIT rowDoubleClicked(index.row());
}

bool CFileTableView::viewportEvent(QEvent* event)
{
    // Only tooltip events are handled here; every other event goes to QTableView.
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data().toString();
    const QRect cell = visualRect(index);
    // The cell's margins: the text needs a few pixels beyond its own width.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // Empty space gives an invalid index, which hides any tip shown.
    if (index.isValid() && fontMetrics().horizontalAdvance(text) + margins > cell.width())
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    // Returning true keeps QTableView from showing a tip of its own for the same event.
    return true;
}
