/*
 * Moves column names between a chosen box and an other box and reorders the chosen one, using a
 * few helpers that work on row numbers. Each action first reads the selected rows in ascending
 * order, then takes items out and reinserts them, so later row numbers must allow for items
 * already moved. An item taken from one box is inserted into the other rather than copied. Chosen
 * and Others read the texts back in box order.
 */
#include "prefs/CColumnListPair.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList Texts(const QListWidget* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->item(i)->text());
    return texts;
}

// Rows come out in ascending order, which MoveToTop, Up and Down all depend on.
QList<int> SelectedRows(const QListWidget* box)
{
    QList<int> rows;
    for (int i = 0; i < box->count(); ++i) {
        if (box->item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

// Each of `rows` (ascending) of `from`, from the top down, goes to the top of `to`.
void MoveToTop(QListWidget* from, QListWidget* to, const QList<int>& rows)
{
    // Each take shifts the later rows up by one, and the counter corrects for that: rows {1, 3}
    // take row 1, then row 2, which now holds the original row 3. Inserting each at 0 leaves the
    // original row 3 above row 1 in the target, where the moved item is deselected.
    int removed = 0;
    for (int row : rows) {
        QListWidgetItem* item = from->takeItem(row - removed++);
        to->insertItem(0, item);
        item->setSelected(false);
    }
}

QList<int> AllRows(const QListWidget* box)
{
    QList<int> rows;
    for (int i = 0; i < box->count(); ++i)
        rows.append(i);
    return rows;
}

void MoveItem(QListWidget* box, int from, int to)
{
    // The item is selected again after it is reinserted, so repeated Up or Down presses keep
    // moving the same names.
    QListWidgetItem* item = box->takeItem(from);
    box->insertItem(to, item);
    item->setSelected(true);
}

QPushButton* AddButton(QVBoxLayout* layout, const QString& text)
{
    auto* button = new QPushButton(text);
    // With auto-default off, a focused button does not take the dialog's Return key.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

// The boxes sit in grid columns 0 and 2 with the buttons between them in column 1; the caption is
// the box's buddy, and the accessible name repeats the label.
QListWidget* AddBox(QGridLayout* grid, int column, const QString& label)
{
    auto* box = new QListWidget;
    box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    box->setAccessibleName(label);
    auto* caption = new QLabel(label);
    caption->setBuddy(box);
    grid->addWidget(caption, 0, column);
    grid->addWidget(box, 1, column);
    return box;
}

} // namespace

CColumnListPair::CColumnListPair(const QString& chosenLabel, const QString& otherLabel, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_chosen = AddBox(grid, 0, chosenLabel);
    m_others = AddBox(grid, 2, otherLabel);

    auto* buttons = new QVBoxLayout;
    connect(AddButton(buttons, QStringLiteral("<<Add")), &QPushButton::clicked, this, &CColumnListPair::Add);
    connect(AddButton(buttons, QStringLiteral("Remove>>")), &QPushButton::clicked, this, &CColumnListPair::Remove);
    connect(AddButton(buttons, QStringLiteral("<<Add All")), &QPushButton::clicked, this, &CColumnListPair::AddAll);
    connect(AddButton(buttons, QStringLiteral("Remove All>>")), &QPushButton::clicked, this,
            &CColumnListPair::RemoveAll);
    buttons->addStretch(1);
    connect(AddButton(buttons, QStringLiteral("Up")), &QPushButton::clicked, this, &CColumnListPair::Up);
    connect(AddButton(buttons, QStringLiteral("Down")), &QPushButton::clicked, this, &CColumnListPair::Down);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

void CColumnListPair::SetChosen(const QStringList& names)
{
    m_chosen->clear();
    m_chosen->addItems(names);
}

void CColumnListPair::SetOthers(const QStringList& names)
{
    m_others->clear();
    m_others->addItems(names);
}

QStringList CColumnListPair::Chosen() const
{
    return Texts(m_chosen);
}

QStringList CColumnListPair::Others() const
{
    return Texts(m_others);
}

void CColumnListPair::SelectFirstItems()
{
    for (QListWidget* box : {m_chosen, m_others}) {
        if (box->count() > 0) {
            box->item(0)->setSelected(true);
            // The Current flag moves the current row without changing the selection.
            box->setCurrentRow(0, QItemSelectionModel::Current);
        }
    }
}

void CColumnListPair::Add()
{
    MoveToTop(m_others, m_chosen, SelectedRows(m_others));
}

void CColumnListPair::Remove()
{
    MoveToTop(m_chosen, m_others, SelectedRows(m_chosen));
}

void CColumnListPair::AddAll()
{
    MoveToTop(m_others, m_chosen, AllRows(m_others));
}

void CColumnListPair::RemoveAll()
{
    MoveToTop(m_chosen, m_others, AllRows(m_chosen));
}

void CColumnListPair::Up()
{
    const QList<int> rows = SelectedRows(m_chosen);
    if (rows.isEmpty())
        return;
    // Example with five names and rows {0, 2}: the top name moves to row 4 and the function
    // returns, so the name at row 2 stays where it was.
    if (rows.first() == 0) {
        MoveItem(m_chosen, 0, m_chosen->count() - 1);
        return;
    }
    // Ascending order lets each move land on a place that the next move no longer needs: rows {2,
    // 3} end up at {1, 2}, and the unselected name they passed ends at row 3.
    for (int row : rows)
        MoveItem(m_chosen, row, row - 1);
}

void CColumnListPair::Down()
{
    const QList<int> rows = SelectedRows(m_chosen);
    // With an empty box, last is -1, but the empty selection returns before last is used.
    const int last = m_chosen->count() - 1;
    if (rows.isEmpty())
        return;
    if (rows.last() == last) {
        MoveItem(m_chosen, last, 0);
        return;
    }
    // Walking from the bottom up keeps a block of selected names from overtaking itself, mirroring
    // Up.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        MoveItem(m_chosen, *row, *row + 1);
}
