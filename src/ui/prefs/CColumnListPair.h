#pragma once
// Two list boxes of column names with the buttons that move names between
// them and reorder the left one: the body of the Show/Hide Columns and the
// Export Tags pages. The left box holds the chosen columns in their order
// (shown or exported), the right box the others.
//
// "<<Add" and "Remove>>" take the selected names of one box from the top
// down and insert each at the top of the other box, so a moved block
// arrives reversed; "<<Add All" and "Remove All>>" do the same with every
// name. "Up" moves the selected chosen names one place up; when the top name
// itself is selected it goes to the bottom instead and the other selected
// names keep their places. "Down" is the mirror image. Moved names stay
// selected.

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

class CColumnListPair : public QWidget {
    Q_OBJECT
public:
    CColumnListPair(const QString& chosenLabel, const QString& otherLabel, QWidget* parent = nullptr);

    void SetChosen(const QStringList& names);
    void SetOthers(const QStringList& names);
    QStringList Chosen() const;
    QStringList Others() const;
    // Selects the first name of each box that has one.
    void SelectFirstItems();

    QListWidget* ChosenBox() const { return m_chosen; }
    QListWidget* OtherBox() const { return m_others; }

    void Add();
    void Remove();
    void AddAll();
    void RemoveAll();
    void Up();
    void Down();

private:
    QListWidget* m_chosen;
    QListWidget* m_others;
};
